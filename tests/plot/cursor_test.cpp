// The measuring cursor against a recording canvas: readout, marks, where a slot
// has no data, mouse and keys, the show/hide item, the zoom keys and the
// double-click.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "plot/recording_canvas.h"
#include "plot/recording_view.h"
#include "support/fake_ui.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/plot_window.h"
#include "workbench/state/number_text.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {
namespace {

// Point k (1-based) of slot s.
double Value(const SpectrumSet& spectra, int s, int k) {
    return spectra.slot(s).values[static_cast<std::size_t>(k - 1)];
}

class CursorTest : public ::testing::Test {
  protected:
    void SetUp() override { StoreSlot(spectra, 1, 190, 1, HelixLike(190, 260)); }
    const PlotGeometry& g() const { return window.geometry(); }
    CursorState& cursor() { return window.cursor(); }
    void redraw() { window.redraw(); }
    // The mouse x at which position p lies.
    double xOf(double p) const { return g().plotLeft + p * g().xScale; }
    // Cursor lines and marks, drawn in the invert mode.
    std::vector<DrawnLine> inverted() const {
        std::vector<DrawnLine> out;
        for (const auto& l : canvas.lines)
            if (l.invert) out.push_back(l);
        return out;
    }

    SpectrumSet spectra;
    MenuState menus;
    RecordingCanvas canvas;
    FakeUi ui;
    RecordingPrinter printer;
    RecordingPlotView view;
    PlotWindow window{spectra, menus, ui, canvas, printer, view};
};

TEST_F(CursorTest, ClickShowsWavelengthAndNearestPointOfTheSlot) {
    redraw();
    canvas.forget();
    window.mousePressed(xOf(21.4));

    EXPECT_NEAR(cursor().position, 21.4, 1e-9);
    ASSERT_TRUE(canvas.printed("Wavelength : "));
    const auto readout = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                      [](const DrawnText& t) { return t.text == "Wavelength : "; });
    ASSERT_NE(readout + 1, canvas.texts.end());
    EXPECT_EQ((readout + 1)->text, " 210.4     ");
    EXPECT_EQ((readout + 1)->color, CursorColor);
    EXPECT_EQ(readout->x, canvas.width() / 20);
    EXPECT_EQ(readout->y, 0);

    const double value = Value(spectra, 1, 21);  // 210 nm is the nearest point
    const auto shown = canvas.textsReading(Trim(Round3(value)));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].color, spectra.colour(1));
    EXPECT_EQ(shown[0].x, canvas.width() / 1.5);
    EXPECT_EQ(shown[0].y, g().plotHeight / 15);

    // The new cursor line from the bottom to the top of the frame, and the mark.
    const auto lines = inverted();
    const double x = xOf(cursor().position);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawnLine& l) {
        return l.x1 == x && l.x2 == x && l.y1 == 19 * g().plotHeight / 20 &&
               l.y2 == g().plotHeight / 20;
    }));
    const double y = g().yZero - value * g().yScale;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawnLine& l) {
        return l.y1 == y && l.y2 == y && l.x1 == x - 200 && l.x2 == x + 200;
    }));
}

TEST_F(CursorTest, ClicksBeyondTheAxisStopAtItsEnds) {
    redraw();
    window.mousePressed(0);
    EXPECT_EQ(cursor().position, 1);
    window.mousePressed(canvas.width());
    EXPECT_EQ(cursor().position, 71);
    EXPECT_TRUE(canvas.printed(" 260     "));
}

TEST_F(CursorTest, DragMovesOnlyWhileAButtonIsHeld) {
    redraw();
    window.mouseDragged(false, xOf(30));
    EXPECT_EQ(cursor().position, 1);
    window.mouseDragged(true, xOf(30));
    EXPECT_NEAR(cursor().position, 30, 1e-9);
}

// A slot shows a value only where it has data: one that starts after the cursor
// and one that ended before it both get a blanked readout line and no mark, even
// when the slot held a longer spectrum before.
TEST_F(CursorTest, SlotWithoutDataUnderTheCursorShowsNothing) {
    StoreSlot(spectra, 2, 230, 1, HelixLike(230, 260));
    StoreSlot(spectra, 3, 190, 1, std::vector<double>(30, -7777));  // an earlier spectrum
    StoreSlot(spectra, 3, 190, 1, HelixLike(190, 200));             // ends at 200 nm
    redraw();
    canvas.forget();
    window.mousePressed(xOf(21));  // 210 nm

    for (int s = 1; s <= 3; ++s) {
        const double ys = g().plotHeight / 15 + (s - 1) * 190;
        int blanks = 0, values = 0;
        for (const auto& t : canvas.texts) {
            if (t.y != ys || t.x != canvas.width() / 1.5) continue;
            (Trim(t.text).empty() ? blanks : values)++;
        }
        EXPECT_EQ(blanks, 1) << "slot " << s;
        EXPECT_EQ(values, s == 1 ? 1 : 0) << "slot " << s;
    }
    EXPECT_FALSE(canvas.printed("7777"));
    // At 210 nm only slot 1 gets a mark.
    int marks = 0;
    for (const auto& l : inverted())
        if (l.y1 == l.y2 && (l.x1 + l.x2) / 2 == xOf(21)) {
            ++marks;
            EXPECT_EQ(l.color, spectra.colour(1));
        }
    EXPECT_EQ(marks, 1);
}

TEST_F(CursorTest, ReadoutLinesMakeRoomForATallFont) {
    auto half = HelixLike(190, 260);
    for (double& v : half) v /= 2;
    StoreSlot(spectra, 2, 190, 1, half);
    for (double lineHeight : {180.0, 300.0}) {
        canvas.lineHeight = lineHeight;
        redraw();
        canvas.forget();
        window.mousePressed(xOf(20));
        const double pitch = std::max(190.0, lineHeight);
        for (int s = 1; s <= 2; ++s) {
            const auto value = canvas.textsReading(Trim(Round3(Value(spectra, s, 20))));
            ASSERT_FALSE(value.empty());
            EXPECT_EQ(value.back().y, g().plotHeight / 15 + (s - 1) * pitch);
        }
    }
}

TEST(PointUnderCursor, ReachesFromTheFirstToTheLastPointOnly) {
    Spectrum sp;
    sp.firstWavelength = 200;  // 200..210 nm
    sp.values.assign(11, 1.0);
    const int wlMin = 190;
    const std::tuple<double, int> cases[] = {
        {10, -1},   // 199 nm: before the spectrum
        {11, 0},    // 200 nm
        {16.4, 5},  // 205.4 nm: nearest point
        {21, 10},   // 210 nm: the last point
        {22, -1},   // 211 nm: past the end
        {40, -1},
    };
    for (const auto& [pos, k] : cases) EXPECT_EQ(PointUnderCursor(sp, wlMin, pos), k) << pos;
    EXPECT_EQ(PrintedPointUnderCursor(sp, wlMin, 21), 10);
    EXPECT_EQ(PrintedPointUnderCursor(sp, wlMin, 22), -1);
    EXPECT_EQ(PrintedPointUnderCursor(sp, wlMin, 10), -1);
}

struct KeyCase {
    CursorKey key;
    KeyModifiers modifiers;
    double moves;  // in cursor steps
};

class CursorKeys : public CursorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CursorKeys, MoveByTheSmallestStep) {
    StoreSlot(spectra, 2, 190, 0.5, HelixLike(190, 260, 0.5));
    redraw();
    ASSERT_EQ(g().cursorStep, 0.5);
    cursor().position = 30;
    window.keyPressed(GetParam().key, GetParam().modifiers);
    EXPECT_DOUBLE_EQ(cursor().position, 30 + GetParam().moves * 0.5);
    if (GetParam().moves != 0) {
        EXPECT_FALSE(canvas.invert());  // back to the copy mode
    }
}

INSTANTIATE_TEST_SUITE_P(Cursor, CursorKeys,
                         ::testing::Values(KeyCase{CursorKey::Right, KeyModifiers::None, 1},
                                           KeyCase{CursorKey::Right, KeyModifiers::Shift, 10},
                                           KeyCase{CursorKey::Left, KeyModifiers::None, -1},
                                           KeyCase{CursorKey::Left, KeyModifiers::Shift, -10},
                                           KeyCase{CursorKey::Right, KeyModifiers::Other, 0},
                                           KeyCase{CursorKey::Left, KeyModifiers::Other, 0},
                                           KeyCase{CursorKey::Other, KeyModifiers::None, 0}));

// After a click between grid points (222.017 nm), the keys land on whole
// nanometres (or on the finest step's grid), not 222.017 + 1.
TEST_F(CursorTest, KeysAfterAClickLandOnTheGrid) {
    redraw();  // wlMin 190: position p is 189 + p nm
    const struct {
        double clicked;  // position
        CursorKey key;
        KeyModifiers modifiers;
        double landed;
    } cases[] = {
        {33.017, CursorKey::Right, KeyModifiers::None, 34},   // 222.017 nm -> 223
        {33.017, CursorKey::Left, KeyModifiers::None, 33},    // -> 222
        {33.017, CursorKey::Right, KeyModifiers::Shift, 43},  // -> 232
        {33.983, CursorKey::Left, KeyModifiers::Shift, 24},   // 222.983 -> 213
        {33, CursorKey::Right, KeyModifiers::None, 34},       // on the grid: one step
        {33, CursorKey::Left, KeyModifiers::None, 32},
    };
    for (const auto& c : cases) {
        window.mousePressed(xOf(c.clicked));
        ASSERT_NEAR(cursor().position, c.clicked, 1e-6);
        window.keyPressed(c.key, c.modifiers);
        EXPECT_DOUBLE_EQ(cursor().position, c.landed) << c.clicked;
    }
    // With a spectrum of half-nanometre steps, on the half-nanometre grid.
    StoreSlot(spectra, 2, 190, 0.5, HelixLike(190, 260, 0.5));
    redraw();
    window.mousePressed(xOf(33.2));
    window.keyPressed(CursorKey::Right, KeyModifiers::None);
    EXPECT_DOUBLE_EQ(cursor().position, 33.5);
}

TEST_F(CursorTest, KeysStopAtTheEndsOfTheAxis) {
    redraw();
    for (int i = 0; i < 20; ++i) window.keyPressed(CursorKey::Right, KeyModifiers::Shift);
    EXPECT_EQ(cursor().position, 71);
    for (int i = 0; i < 20; ++i) window.keyPressed(CursorKey::Left, KeyModifiers::Shift);
    EXPECT_EQ(cursor().position, 1);
}

TEST_F(CursorTest, HiddenCursorIgnoresMouseAndKeys) {
    redraw();
    window.toggleCursor();
    ASSERT_FALSE(cursor().visible);
    canvas.forget();
    window.mousePressed(xOf(30));
    window.mouseDragged(true, xOf(40));
    window.keyPressed(CursorKey::Right, KeyModifiers::None);
    EXPECT_EQ(cursor().position, 1);
    EXPECT_TRUE(canvas.lines.empty());
}

// Every move draws the old cursor again before the new one, so that in the
// invert mode each line drawn an odd number of times is the final cursor's.
TEST_F(CursorTest, MovesLeaveOnlyTheLastCursorDrawn) {
    StoreSlot(spectra, 2, 200, 0.5, HelixLike(200, 250, 0.5));
    redraw();
    canvas.forget();
    window.mousePressed(xOf(12.3));
    window.mouseDragged(true, xOf(33.7));
    window.keyPressed(CursorKey::Right, KeyModifiers::Shift);
    window.keyPressed(CursorKey::Left, KeyModifiers::None);
    window.mouseDragged(true, xOf(70));
    window.keyPressed(CursorKey::Right, KeyModifiers::None);  // stops at the end

    std::map<std::tuple<double, double, double, double>, int> times;
    for (const auto& l : inverted()) ++times[{l.x1, l.y1, l.x2, l.y2}];
    // The first erase removed the cursor of the redraw, drawn before forget().
    RecordingCanvas fresh(canvas.width(), canvas.height());
    fresh.setInvert(true);
    CursorState now = cursor();
    ShowCursor(spectra, g(), now, fresh);
    std::map<std::tuple<double, double, double, double>, int> expected;
    for (const auto& l : fresh.lines) expected[{l.x1, l.y1, l.x2, l.y2}] = 1;
    CursorState at1 = cursor();
    at1.position = 1;
    RecordingCanvas first(canvas.width(), canvas.height());
    DrawCursorMarks(spectra, g(), at1, first);
    for (const auto& l : first.lines) expected[{l.x1, l.y1, l.x2, l.y2}] ^= 1;

    std::map<std::tuple<double, double, double, double>, int> odd;
    for (const auto& [k, n] : times)
        if (n % 2) odd[k] = 1;
    for (auto it = expected.begin(); it != expected.end();)
        it = it->second ? std::next(it) : expected.erase(it);
    EXPECT_EQ(odd, expected);
}

TEST_F(CursorTest, HideAndShowKeepThePositionAndTurnTheCaption) {
    redraw();
    window.mousePressed(xOf(25));
    window.toggleCursor();
    EXPECT_FALSE(cursor().visible);
    EXPECT_EQ(menus.cursorItemCaption, "&Show cursor");
    canvas.forget();
    window.toggleCursor();
    EXPECT_TRUE(cursor().visible);
    EXPECT_EQ(menus.cursorItemCaption, "&Hide cursor");
    EXPECT_NEAR(cursor().position, 25, 1e-9);
    EXPECT_TRUE(canvas.printed(" 214     "));
    EXPECT_FALSE(canvas.invert());
}

TEST_F(CursorTest, HidingRedrawsWithoutReadout) {
    redraw();
    canvas.forget();
    const int clears = canvas.clears;
    window.toggleCursor();
    EXPECT_EQ(canvas.clears, clears + 1);  // the redraw
    EXPECT_FALSE(canvas.printed("Wavelength : "));
}

// --- Zoom keys ---------------------------------------------------------------

TEST_F(CursorTest, UpAndDownZoomAndTheZoomSurvivesRedrawsUntilAResize) {
    window.redrawUnzoomed();
    const double x0 = g().xScale, y0 = g().yScale;

    window.keyPressed(CursorKey::Up, KeyModifiers::None);
    EXPECT_DOUBLE_EQ(g().xScale, x0 * PlotCursor::ZoomStep);
    EXPECT_DOUBLE_EQ(g().yScale, y0 * PlotCursor::ZoomStep);
    window.settings().setLineWidth(2);  // a setting's redraw keeps the zoom
    EXPECT_DOUBLE_EQ(g().xScale, x0 * PlotCursor::ZoomStep);
    window.keyPressed(CursorKey::Up, KeyModifiers::Shift);
    EXPECT_DOUBLE_EQ(g().yScale, y0 * PlotCursor::ZoomStep * PlotCursor::ZoomStepShift);
    window.keyPressed(CursorKey::Down, KeyModifiers::Shift);
    window.keyPressed(CursorKey::Down, KeyModifiers::None);
    EXPECT_DOUBLE_EQ(g().xScale, x0);
    window.keyPressed(CursorKey::Down, KeyModifiers::None);  // never below the whole picture
    EXPECT_DOUBLE_EQ(g().xScale, x0);

    for (int i = 0; i < 20; ++i) window.keyPressed(CursorKey::Up, KeyModifiers::Shift);
    EXPECT_DOUBLE_EQ(window.zoom().x, PlotCursor::MaxZoom);
    window.redrawUnzoomed();  // a resize or a load starts unzoomed
    EXPECT_DOUBLE_EQ(g().xScale, x0);
    EXPECT_DOUBLE_EQ(g().yScale, y0);
}

TEST_F(CursorTest, ZoomKeysIgnoreCtrlAndAlt) {
    window.redrawUnzoomed();
    const double x0 = g().xScale;
    window.keyPressed(CursorKey::Up, KeyModifiers::Other);
    window.keyPressed(CursorKey::Up, KeyModifiers::Other);
    EXPECT_DOUBLE_EQ(g().xScale, x0);
}

TEST_F(CursorTest, ZoomedPictureStaysInsideTheFrame) {
    window.redrawUnzoomed();
    window.keyPressed(CursorKey::Up, KeyModifiers::Shift);
    window.keyPressed(CursorKey::Up, KeyModifiers::Shift);
    const double right = canvas.width() - canvas.width() / 30;
    const double top = g().plotHeight / 20, bottom = 19 * g().plotHeight / 20;
    const auto curve = canvas.linesIn(spectra.colour(1));
    ASSERT_FALSE(curve.empty());
    for (const auto& l : curve) {
        for (double x : {l.x1, l.x2})
            EXPECT_TRUE(x >= g().plotLeft - 1e-6 && x <= right + 1e-6) << x;
        for (double y : {l.y1, l.y2}) EXPECT_TRUE(y >= top - 1e-6 && y <= bottom + 1e-6) << y;
    }
    for (const auto& t : canvas.texts)
        if (t.y == 18 * g().plotHeight / 20) {
            EXPECT_LE(t.x, right);
        }
    // A click lands where the cursor line is drawn.
    window.mousePressed(g().xOf(5));
    EXPECT_NEAR(cursor().position, 5, 1e-9);
}

// The wavelength labels under the frame and the ticks on its bottom side, in
// the order they are drawn.
struct AxisMarks {
    std::vector<double> labels, ticks;
};
AxisMarks BottomAxis(const RecordingCanvas& c, const PlotGeometry& g) {
    AxisMarks m;
    const double bottom = 19 * g.plotHeight / 20;
    for (const auto& t : c.texts)
        if (t.y == 18 * g.plotHeight / 20) m.labels.push_back(t.x);
    for (const auto& l : c.lines)
        if (!l.invert && l.x1 == l.x2 && l.y1 == bottom && l.y2 < bottom) m.ticks.push_back(l.x1);
    return m;
}

// At every zoom each label keeps the place it has at its tick in the whole
// picture, and the cursor's wavelength stays inside the frame.
TEST_F(CursorTest, ZoomedLabelsStayOnTheirTicksAndTheCursorInView) {
    window.redrawUnzoomed();
    const double offset = 2 * g().xScale;  // label to tick, whole picture
    const double right = canvas.width() - canvas.width() / 30;
    struct Step {
        CursorKey key;
        KeyModifiers modifiers;
    };
    const Step up{CursorKey::Up, KeyModifiers::None}, shiftUp{CursorKey::Up, KeyModifiers::Shift},
        down{CursorKey::Down, KeyModifiers::None};
    const struct {
        const char* name;
        double cursorAt;  // position before zooming
        std::vector<Step> keys;
    } cases[] = {
        {"whole", 60, {}},
        {"Up x4, cursor at the right", 60, {up, up, up, up}},
        {"Up x4 and Shift+Up, cursor at the right", 68, {up, up, up, up, shiftUp}},
        {"Up x4 and Shift+Up, cursor in the middle", 30, {up, up, up, up, shiftUp}},
        {"in and out again", 50, {shiftUp, shiftUp, down, down}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.redrawUnzoomed();
        window.mousePressed(xOf(c.cursorAt));
        for (const Step& k : c.keys) window.keyPressed(k.key, k.modifiers);
        canvas.forget();
        redraw();
        const AxisMarks m = BottomAxis(canvas, g());
        ASSERT_FALSE(m.ticks.empty());
        ASSERT_EQ(m.labels.size(), m.ticks.size());
        for (std::size_t i = 0; i < m.ticks.size(); ++i) {
            EXPECT_NEAR(m.ticks[i] - m.labels[i], offset, 1e-6) << i;
            EXPECT_GE(m.ticks[i], g().plotLeft - 1e-6);
            EXPECT_LE(m.ticks[i], right + 1e-6);
        }
        const double cursorX = g().xOf(cursor().position);
        EXPECT_NEAR(cursor().position, c.cursorAt, 1e-9);
        EXPECT_GE(cursorX, g().plotLeft);
        EXPECT_LE(cursorX, right);
    }
}

// Left and Right scroll a zoomed axis when the cursor reaches the frame's edge,
// up to each end of the axis, and the cursor never leaves the frame.
TEST_F(CursorTest, CursorKeysScrollAZoomedAxis) {
    window.redrawUnzoomed();
    window.mousePressed(xOf(1));
    for (int i = 0; i < 3; ++i) window.keyPressed(CursorKey::Up, KeyModifiers::Shift);
    ASSERT_LT(g().pan, 1);  // zoomed about the cursor at the axis's start
    const double right = canvas.width() - canvas.width() / 30;
    double lastPan = g().pan;
    for (int i = 0; i < 80; ++i) {
        window.keyPressed(CursorKey::Right, KeyModifiers::None);
        const double x = g().xOf(cursor().position);
        ASSERT_GE(x, g().plotLeft - 1e-6) << i;
        ASSERT_LE(x, right + 1e-6) << i;
        EXPECT_GE(g().pan, lastPan);
        lastPan = g().pan;
    }
    EXPECT_EQ(cursor().position, g().positions());
    EXPECT_GT(g().pan, 50);
    // The last wavelength's tick and curve point lie inside the frame.
    EXPECT_LE(g().xOf(g().positions()), right + 1e-6);
    for (int i = 0; i < 10; ++i) window.keyPressed(CursorKey::Left, KeyModifiers::Shift);
    EXPECT_EQ(cursor().position, 1);
    EXPECT_LT(g().pan, 1);
    EXPECT_GE(g().xOf(1), g().plotLeft);  // the first wavelength is back in view
    // A click on the scrolled axis lands where the cursor line is drawn.
    for (int i = 0; i < 5; ++i) window.keyPressed(CursorKey::Right, KeyModifiers::Shift);
    window.mousePressed(g().xOf(40));
    EXPECT_NEAR(cursor().position, 40, 1e-9);
}

// --- Double-click ------------------------------------------------------------

TEST_F(CursorTest, DoubleClickWidensANormalWindowToTheScreen) {
    window.doubleClicked();
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.width, 1920);
    view.left = 50;
    view.width = 900;
    for (auto state : {WindowFrame::State::Minimized, WindowFrame::State::Maximized}) {
        view.state = state;
        window.doubleClicked();
        EXPECT_EQ(view.left, 50);
        EXPECT_EQ(view.width, 900);
    }
}

}  // namespace
}  // namespace ellipton::testing
