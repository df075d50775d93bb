// The measuring cursor: readout, line and marks in the invert mode, and the mouse,
// key and menu handlers that move, zoom, show and hide it.
#include "workbench/plot/cursor.h"

#include <algorithm>
#include <cmath>

#include "workbench/platform/ui.h"
#include "workbench/state/number_text.h"

namespace ellipton {

namespace {
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color LightGreen = Rgb(0, 255, 0);
// The credit that follows the product title on the printed readout; short, so
// that the readout of a half-size page stays in its quarter.
constexpr const char* PrintCredit = " - Ellipton team";
}  // namespace

int PointUnderCursor(const Spectrum& sp, int wlMin, double pos) {
    const double reach = ((pos - 0.5) - sp.firstWavelength + wlMin) / sp.step;
    if (!(reach >= 0.5 && reach < 1000)) return -1;
    const double k = RoundHalfEven(((pos - 1) - sp.firstWavelength + wlMin) / sp.step);
    // Past the spectrum's last point it has ended: it shows nothing, as one that
    // has not yet begun.
    if (k < 0 || k >= sp.pointCount()) return -1;
    return static_cast<int>(k);
}

int PrintedPointUnderCursor(const Spectrum& sp, int wlMin, double pos) {
    const double r = ((pos - 1) - sp.firstWavelength + wlMin) / sp.step;
    if (!(r >= 0)) return -1;
    const double k = RoundHalfEven(r);
    if (k >= sp.pointCount()) return -1;
    return static_cast<int>(k);
}

ReadoutStyle ScreenReadout(Color savedForeColor) {
    return {savedForeColor, CursorColor, 5, "", 190, 11, 1.5, false, true};
}

ReadoutStyle PaperReadout() {
    return {Black, Black, 7, std::string(ProductTitle) + PrintCredit, 180, 22, 1.25, true, false};
}

namespace {

// The mark of spectrum point k, centred on the cursor line at x.
void Mark(const Spectrum& sp, int k, Color color, const PlotGeometry& g, double halfWidth,
          Canvas& c, const plot::FrameBox& box, double x) {
    const double y = g.yZero - sp.values[static_cast<std::size_t>(k)] * g.yScale;
    plot::Line(c, box, x - halfWidth, y, x + halfWidth, y, color);
}

}  // namespace

namespace {
// The pitch of the readout's lines: further apart than the style's when the
// font is taller, so that a larger font does not overwrite the line above.
double ReadoutPitch(Canvas& c, const ReadoutStyle& style) {
    return std::max(style.minLinePitch, c.textHeight());
}
}  // namespace

plot::Rect ReadoutBox(const SpectrumSet& spectra, const PlotGeometry& g, Canvas& c, double width,
                      const ReadoutStyle& style) {
    const double left = width / 1.5, top = g.plotHeight / 15;
    const double right =
        std::max(left + c.textWidth(std::string(static_cast<std::size_t>(style.blanks), ' ')),
                 width / style.valueXDivisor + c.textWidth("-00000.000"));
    return {left, top, right, top + spectra.shown() * ReadoutPitch(c, style)};
}

void DrawReadout(const SpectrumSet& spectra, const PlotGeometry& g, const CursorState& cursor,
                 Canvas& c, double width, const plot::FrameBox& box, const ReadoutStyle& style) {
    if (style.fillText) c.setFontTransparent(false);
    c.moveTo(width / 20, 0);
    c.setForeColor(style.textColor);
    c.print("Wavelength : ", true);
    c.setForeColor(CursorColor);
    c.print(Round3(cursor.position + (g.wlMin - 1)) +
                std::string(static_cast<std::size_t>(style.trailingBlanks), ' '),
            true);
    if (!style.credit.empty()) {
        c.setForeColor(LightGreen);
        c.print(style.credit);
    }
    c.setForeColor(style.textColor);

    const double height = g.plotHeight;
    const double x = g.xOf(cursor.position);
    plot::Line(c, box, x, 19 * height / 20, x, height / 20, style.lineColor);

    const double pitch = ReadoutPitch(c, style);
    for (int s = 1; s <= spectra.shown(); ++s) {
        const Spectrum& sp = spectra.slot(s);
        const double ys = height / 15 + (s - 1) * pitch;
        c.moveTo(width / 1.5, ys);
        c.print(std::string(static_cast<std::size_t>(style.blanks), ' '));
        if (!spectra.drawn(s)) continue;
        const int k = style.printedReach ? PrintedPointUnderCursor(sp, g.wlMin, cursor.position)
                                         : PointUnderCursor(sp, g.wlMin, cursor.position);
        if (k < 0) continue;
        c.setForeColor(spectra.colour(s));
        c.moveTo(width / style.valueXDivisor, ys);
        c.print(Round3(sp.values[static_cast<std::size_t>(k)]));
        Mark(sp, k, spectra.colour(s), g, cursor.markHalfWidth, c, box, x);
    }
    c.setForeColor(style.textColor);
    if (style.fillText) c.setFontTransparent(true);
}

void ShowCursor(const SpectrumSet& spectra, const PlotGeometry& g, CursorState& cursor, Canvas& c,
                const PlotZoom& zoom) {
    cursor.position = std::clamp(cursor.position, 1.0, std::max(1.0, double(g.positions())));
    const plot::FrameBox box = plot::FrameOf(g.plotLeft, c.width(), g.plotHeight, zoom.active());
    DrawReadout(spectra, g, cursor, c, c.width(), box, ScreenReadout(g.savedForeColor));
}

void DrawCursorMarks(const SpectrumSet& spectra, const PlotGeometry& g, const CursorState& cursor,
                     Canvas& c, const PlotZoom& zoom) {
    const plot::FrameBox box = plot::FrameOf(g.plotLeft, c.width(), g.plotHeight, zoom.active());
    const double x = g.xOf(cursor.position);
    plot::Line(c, box, x, 19 * g.plotHeight / 20, x, g.plotHeight / 20);
    for (int s = 1; s <= spectra.shown(); ++s) {
        if (!spectra.drawn(s)) continue;
        const Spectrum& sp = spectra.slot(s);
        const int k = PointUnderCursor(sp, g.wlMin, cursor.position);
        if (k >= 0) Mark(sp, k, spectra.colour(s), g, cursor.markHalfWidth, c, box, x);
    }
}

void FitToScreenWidth(WindowFrame& window) {
    if (window.windowState() != WindowFrame::State::Normal) return;
    window.setLeftAndWidth(0, window.screenWidth());
}

namespace {
// Where `steps` presses of an arrow key take the cursor from position: onto
// the grid of the cursor step that holds the whole nanometres (positions
// 1, 1 + step, ...), the first press from a place between grid points (after
// a click) going to the next grid point that way.
double KeyStepTarget(double position, double step, int steps) {
    const double onGrid = (position - 1) / step;
    const double tolerance = 1e-9;
    const double from = steps > 0 ? std::floor(onGrid + tolerance) : std::ceil(onGrid - tolerance);
    return 1 + (from + steps) * step;
}
}  // namespace

void PlotCursor::moveToMouse(double x) {
    if (!spectra_.anyLoaded() || !cursor_.visible) return;
    canvas_.setInvert(true);
    DrawCursorMarks(spectra_, geometry_, cursor_, canvas_, zoom_);
    // The axis spans W * 0.8 over its positions, stretched by the zoom.
    const double span = canvas_.width() * 0.8 * zoom_.x;
    if (span > 0)
        cursor_.position = (x - geometry_.plotLeft) * geometry_.positions() / span + geometry_.pan;
    ShowCursor(spectra_, geometry_, cursor_, canvas_, zoom_);
    canvas_.refresh();
}

void PlotCursor::keyPressed(CursorKey key, KeyModifiers modifiers) {
    if (!spectra_.anyLoaded()) return;
    canvas_.refresh();
    if (modifiers == KeyModifiers::Other) return;
    const bool shift = modifiers == KeyModifiers::Shift;

    if (key == CursorKey::Up || key == CursorKey::Down) {
        const double factor = shift ? ZoomStepShift : ZoomStep;
        auto change = [&](double z) {
            z = key == CursorKey::Up ? z * factor : z / factor;
            return std::clamp(z, 1.0, MaxZoom);
        };
        // About the cursor, so that the wavelength the readout shows stays in view.
        zoom_ = ZoomAbout(zoom_, change(zoom_.x), change(zoom_.y), cursor_.position,
                          geometry_.positions());
        if (redraw_) redraw_();
        return;
    }

    if (!cursor_.visible) return;
    if (key != CursorKey::Left && key != CursorKey::Right) return;
    const double moved =
        std::clamp(KeyStepTarget(cursor_.position, geometry_.cursorStep,
                                 (key == CursorKey::Right ? 1 : -1) * (shift ? 10 : 1)),
                   1.0, std::max(1.0, double(geometry_.positions())));
    // A cursor that reaches the frame's edge of a zoomed axis scrolls it.
    PlotZoom scrolled = zoom_;
    if (ScrollToShow(scrolled, moved, geometry_.positions())) {
        cursor_.position = moved;
        zoom_ = scrolled;
        if (redraw_) redraw_();
        return;
    }
    canvas_.setInvert(true);
    DrawCursorMarks(spectra_, geometry_, cursor_, canvas_, zoom_);
    cursor_.position = moved;
    ShowCursor(spectra_, geometry_, cursor_, canvas_, zoom_);
    canvas_.setInvert(false);
    canvas_.refresh();
}

void PlotCursor::toggle() {
    canvas_.setInvert(true);
    if (!cursor_.visible) {
        cursor_.visible = true;
        ShowCursor(spectra_, geometry_, cursor_, canvas_, zoom_);
        canvas_.setInvert(false);
        canvas_.refresh();
    } else {
        cursor_.visible = false;
        DrawCursorMarks(spectra_, geometry_, cursor_, canvas_, zoom_);
        canvas_.setInvert(false);
        if (redraw_) redraw_();
    }
}

}  // namespace ellipton
