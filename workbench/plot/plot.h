// The spectrum plot: drawPlot draws frame, ticks, labels, zero line, curves,
// legend, titles and the cursor on a Canvas in twips and returns the geometry it
// drew with. The pieces that the picture on paper draws again with its own page
// are shared from here.
#pragma once

#include <optional>
#include <string>

#include "workbench/platform/canvas.h"
#include "workbench/plot/legend.h"
#include "workbench/plot/plot_settings.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

// The decimal logarithm as ln(x) / ln(10); the logarithm of 0 or of a negative
// number is the invalid-argument error.
double Log10(double x);

// Writes text downwards near the right edge, one character per line.
void PrintVertical(Canvas& canvas, const std::string& text);

// What the legend tells besides the labels. On the screen, where the user picks
// spectra from it, the active spectrum (when there is a choice) and the hidden
// ones are marked; on paper and in a figure the hidden ones are left out and
// nothing is marked.
enum class LegendMarks { Screen, Page };

// Draws the plot of the shown spectra on the window's surface and the cursor
// (clamped to the axis) when it is visible. Draws nothing and returns nothing
// while no spectrum is loaded.
std::optional<PlotGeometry> drawPlot(const SpectrumSet& spectra, const PlotAppearance& look,
                                     CursorState& cursor, Canvas& canvas, const PlotZoom& zoom = {},
                                     LegendMarks marks = LegendMarks::Screen);

// The slot whose legend entry (its label or the mark before it) holds the
// point (x, y) of the picture drawn with g; 0 for none.
int LegendSlotAt(const PlotGeometry& g, double x, double y);

namespace plot {

// The frame's inner area, where a zoomed picture is cut.
struct FrameBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool clip = false;  // false: lines are drawn whole
};
FrameBox FrameOf(double plotLeft, double width, double height, bool clip);

// A line in the current colour or a given one, cut to the frame when asked.
void Line(Canvas& c, const FrameBox& box, double x1, double y1, double x2, double y2);
void Line(Canvas& c, const FrameBox& box, double x1, double y1, double x2, double y2, Color color);

// What the shown spectra span: the extremes of their values (both starting at 0,
// so the ellipticity axis always holds 0), their wavelength range, and the
// smallest step, at most 100.
struct ShownRange {
    double max = 0, min = 0;
    int wlMin = 0, wlMax = 0;
    double smallestStep = 100;
    double span() const;
};
ShownRange RangeOfShown(const SpectrumSet& spectra);

// The scales of a picture of width by height twips: the axis spans 80 % of the
// width and 16/20 of the height. A range of values that is 0 (or beyond a
// double) has no ellipticity scale: its zero line stands at mid-height.
struct Scales {
    double xScale = 0, yScale = 0, yZero = 0;
};
Scales ScalesOf(const ShownRange& range, double width, double height, const PlotZoom& zoom);

// The legend at text x legendX, one label per line in each slot's colour,
// continuing from the current text position; where each label went.
inline constexpr const char* HiddenMark = " (hidden)";
std::vector<LegendEntry> Legend(const SpectrumSet& spectra, Canvas& c, double legendX,
                                LegendMarks marks);

// The box the legend's labels and the active mark take with the first label's
// top-left corner at (x, y), as Legend would print them.
Rect LegendExtent(const SpectrumSet& spectra, Canvas& c, double x, double y, LegendMarks marks);

// The frame's four sides and the dotted zero line, in the current colour.
void FrameAndZeroLine(Canvas& c, double left, double right, double height, double yZero);

// Wavelength ticks at the top and bottom sides and their labels; the tick step.
int WavelengthTicks(const ShownRange& range, Canvas& c, const FrameBox& box, double plotLeft,
                    double height, double xScale, double zoomX);

// Ellipticity ticks and labels above and below the zero line.
void EllipticityTicks(Canvas& c, double plotLeft, double height, double span, double yZero,
                      double yScale, double zoomY);

// The curves of the shown slots as the points their segments join, each in
// its slot's colour.
std::vector<Polyline> CurvePolylines(const SpectrumSet& spectra, int wlMin, double plotLeft,
                                     double xScale, double yZero, double yScale);

// Draws the error band of each drawn spectrum that has one (value plus and
// minus its standard deviation) as a light fill in its slot's colour, cut to the
// box; drawn before the curves, which stay on top.
void ErrorBands(const SpectrumSet& spectra, int wlMin, double plotLeft, double xScale, double yZero,
                double yScale, Canvas& c, const FrameBox& box);

// Draws the curves, cut to the box.
void Curves(const std::vector<Polyline>& curves, Canvas& c, const FrameBox& box);

// The legend with the first label's top-left corner at (x, y), or moved off
// the curves already drawn (see legend.h) inside the frame; the curves count
// as far as they are drawn, cut to the frame when it cuts them; keepClear:
// texts inside the frame that it must not cover; back and fore: the colours
// of its box. Where each label went.
std::vector<LegendEntry> LegendOffTheCurves(const SpectrumSet& spectra, Canvas& c, double x,
                                            double y, LegendMarks marks, const FrameBox& frame,
                                            double height, const std::vector<Polyline>& curves,
                                            double yZero, const std::vector<Rect>& keepClear,
                                            Color back, Color fore);

}  // namespace plot
}  // namespace ellipton
