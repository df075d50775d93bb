// The redraw against a recording canvas: the geometry a user sees (ticks, labels,
// zero line, shared axis, curves), also for ranges with nothing to scale.
#include <gtest/gtest.h>

#include "plot/recording_canvas.h"
#include "workbench/plot/plot.h"
#include "workbench/state/errors.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {
namespace {

class PlotTest : public ::testing::Test {
  protected:
    void draw() { drawn = drawPlot(spectra, appearance, cursorState, canvas); }
    const PlotGeometry& g() const { return *drawn; }
    PlotAppearance& look() { return appearance; }

    SpectrumSet spectra;
    PlotAppearance appearance;
    CursorState cursorState;
    RecordingCanvas canvas;
    std::optional<PlotGeometry> drawn;
};

TEST_F(PlotTest, WavelengthAxisFrom190To260IsLabelledEveryTenNanometres) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 260));
    draw();

    EXPECT_EQ(g().xTickStep, 10);
    EXPECT_DOUBLE_EQ(g().plotLeft, canvas.width() / 8);
    EXPECT_DOUBLE_EQ(g().xScale, canvas.width() * 0.8 / 71);

    std::vector<std::string> labels;
    for (const auto& t : canvas.texts)
        if (t.y == 18 * g().plotHeight / 20) labels.push_back(Trim(t.text));
    EXPECT_EQ(labels,
              (std::vector<std::string>{"190", "200", "210", "220", "230", "240", "250", "260"}));

    // The first tick stands one XScale right of the frame's left side, at the top
    // and at the bottom.
    const double x = g().plotLeft + g().xScale;
    int ticksAtFirst = 0;
    for (const auto& l : canvas.lines)
        if (!l.invert && l.x1 == x && l.x2 == x) ++ticksAtFirst;
    EXPECT_EQ(ticksAtFirst, 2);
}

TEST_F(PlotTest, LabelZeroSitsOnTheDottedZeroLine) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 250));
    draw();

    std::vector<DrawnLine> dotted;
    for (const auto& l : canvas.lines)
        if (l.dotted) dotted.push_back(l);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].y1, g().yZero);
    EXPECT_EQ(dotted[0].y2, g().yZero);

    const auto zeros = canvas.textsReading("0");
    ASSERT_EQ(zeros.size(), 2u);  // once by each loop, at the same place
    for (const auto& t : zeros) {
        EXPECT_EQ(t.x, 0);
        EXPECT_EQ(t.y, g().yZero - 60);
    }
    int zeroTicks = 0;
    for (const auto& l : canvas.lines)
        if (!l.dotted && l.y1 == g().yZero && l.x1 == g().plotLeft && l.x2 == g().plotLeft + 100)
            ++zeroTicks;
    EXPECT_EQ(zeroTicks, 2);
}

TEST_F(PlotTest, PositiveOnlySlotStillHasZeroLineAndAxisFromZero) {
    StoreSlot(spectra, 1, 200, 1, std::vector<double>(41, 5000));
    draw();
    // The axis starts at 0 near the bottom and reaches the slot's value; no
    // negative label is printed.
    EXPECT_GT(g().yZero, g().plotHeight / 2);
    EXPECT_EQ(canvas.textsReading("0").size(), 2u);
    const auto top = canvas.textsReading("5000");
    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [](const DrawnText& t) { return t.x == 0; }));
    for (const auto& t : canvas.texts) EXPECT_NE(Trim(t.text).rfind('-', 0), 0u) << t.text;
}

TEST_F(PlotTest, SlotsOfDifferentRangesShareOneAxis) {
    StoreSlot(spectra, 1, 200, 1, HelixLike(200, 260));
    StoreSlot(spectra, 2, 190, 1, HelixLike(190, 240));  // loaded last: WlMin..WlMax 190..240
    draw();

    EXPECT_EQ(g().wlMin, 190);
    EXPECT_EQ(g().wlMax, 260);
    const auto slot1 = canvas.linesIn(spectra.colour(1));
    const auto slot2 = canvas.linesIn(spectra.colour(2));
    ASSERT_EQ(slot1.size(), 60u);
    ASSERT_EQ(slot2.size(), 50u);
    EXPECT_DOUBLE_EQ(slot1.front().x1, g().plotLeft + g().xScale * (200 - 190 + 1));
    EXPECT_DOUBLE_EQ(slot2.front().x1, g().plotLeft + g().xScale * 1);
    EXPECT_DOUBLE_EQ(slot1.back().x2, g().plotLeft + g().xScale * (260 - 190 + 1));
    // Both legends, one per line, each in its curve's colour.
    ASSERT_EQ(canvas.textsReading("1)slot1.ELP").size(), 1u);
    EXPECT_EQ(canvas.textsReading("1)slot1.ELP")[0].color, spectra.colour(1));
    EXPECT_EQ(canvas.textsReading("2)slot2.ELP")[0].y,
              canvas.textsReading("1)slot1.ELP")[0].y + RecordingCanvas::LineHeight);
}

TEST_F(PlotTest, CursorStepIsTheSmallestStepOfTheShownSlots) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 240));
    StoreSlot(spectra, 2, 190, 0.5, HelixLike(190, 240, 0.5));
    draw();
    EXPECT_EQ(g().cursorStep, 0.5);
    // The half-nanometre curve runs to 240 nm, not to 290.
    EXPECT_DOUBLE_EQ(canvas.linesIn(spectra.colour(2)).back().x2, g().plotLeft + g().xScale * 51);
}

TEST_F(PlotTest, CurvesUseTheLineWidthAndTheRestOneDevicePixel) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 240));
    look().lineWidth = 4;
    draw();
    for (const auto& l : canvas.lines)
        EXPECT_EQ(l.width, l.color == spectra.colour(1) && !l.invert ? 4 : 1);
}

TEST_F(PlotTest, NothingIsDrawnWhileNoSpectrumIsLoaded) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 240));
    spectra.startNewSet();
    draw();
    EXPECT_FALSE(drawn);
    EXPECT_EQ(canvas.clears, 0);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(PlotTest, ForeColorOfTheBackgroundHidesFrameButNotCurves) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 240));
    look().foreColor = look().backColor;
    draw();
    EXPECT_EQ(g().savedForeColor, look().backColor);
    for (const auto& l : canvas.lines)
        if (!l.invert && l.color != spectra.colour(1)) {
            EXPECT_EQ(l.color, look().backColor);
        }
    EXPECT_FALSE(canvas.linesIn(spectra.colour(1)).empty());
}

// A range that has no scale of its own is checked before drawing: the picture is
// completed down to the last letter of the vertical title.
struct DegenerateCase {
    const char* name;
    int first;
    std::vector<double> values;
};

class DegeneratePlot : public PlotTest, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegeneratePlot, CompletesThePicture) {
    const auto& c = GetParam();
    StoreSlot(spectra, 1, c.first, 1, c.values);
    draw();

    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_EQ(canvas.texts.back().text, "Y");
    EXPECT_EQ(canvas.texts.back().x, canvas.width() - canvas.width() / 40);
    EXPECT_FALSE(canvas.textsReading(std::to_string(c.first)).empty());
    EXPECT_TRUE(canvas.printed("Wavelength (nm)"));
}

INSTANTIATE_TEST_SUITE_P(Plot, DegeneratePlot,
                         ::testing::Values(DegenerateCase{"ZeroSpan", 190,
                                                          std::vector<double>(51, 0.0)},
                                           DegenerateCase{"OneWavelength", 222, {-12000}},
                                           DegenerateCase{"OneWavelengthOfZero", 222, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A spectrum of zeros has no ellipticity scale: its curve lies on the zero line,
// which stands at mid-height with its one label, 0; nothing depends on an
// earlier picture.
TEST_F(PlotTest, ZeroSpanDrawsTheCurveOnTheZeroLineAtMidHeight) {
    StoreSlot(spectra, 1, 190, 1, std::vector<double>(51, 0.0));
    draw();
    const double h = canvas.height();
    EXPECT_EQ(g().yScale, 0);
    EXPECT_DOUBLE_EQ(g().yZero, 0.5 * (18 * h / 20) + (h / 20 - (h / 20) * 0.3));
    const auto curve = canvas.linesIn(spectra.colour(1));
    ASSERT_EQ(curve.size(), 50u);
    for (const auto& l : curve) EXPECT_EQ(l.y1, g().yZero);
    std::vector<DrawnText> labels;
    for (const auto& t : canvas.textsReading("0"))
        if (t.x == 0) labels.push_back(t);
    ASSERT_EQ(labels.size(), 2u);  // once by each loop
    for (const auto& t : labels) EXPECT_EQ(t.y, g().yZero - 60);
}

TEST_F(PlotTest, OneWavelengthPlotKeepsItsEllipticityScale) {
    StoreSlot(spectra, 1, 222, 1, {-12000});
    draw();
    EXPECT_DOUBLE_EQ(g().yScale, (16 * canvas.height() / 20) / 12000);
    EXPECT_EQ(g().xTickStep, 1);
    std::vector<DrawnText> label;
    for (const auto& t : canvas.textsReading("222"))
        if (t.y == 18 * g().plotHeight / 20) label.push_back(t);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x, g().plotLeft + g().xScale);
    EXPECT_EQ(label[0].y, 18 * g().plotHeight / 20);
}

TEST_F(PlotTest, VerticalTitleFollowsTheFontSize) {
    StoreSlot(spectra, 1, 190, 1, HelixLike(190, 240));
    look().screenFont.size = 10;
    draw();
    const std::string title = "MEAN RESIDUE ELLIPTICITY";
    ASSERT_GE(canvas.texts.size(), title.size());
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto& t = canvas.texts[canvas.texts.size() - title.size() + i];
        EXPECT_EQ(t.text, title.substr(i, 1));
        EXPECT_DOUBLE_EQ(t.y, (i + 1) * 10 * 18.0);
    }
}

void GiveBand(SpectrumSet& set, int s, std::vector<double> band) {
    Spectrum sp = set.slot(s);
    sp.errorBand = std::move(band);
    set.store(s, std::move(sp));
}

// An averaged spectrum's standard deviation shows as a light band in its colour
// under its curve: value + SD along the top, value - SD back along the bottom.
TEST_F(PlotTest, ErrorBandIsALightPolygonUnderItsCurve) {
    StoreSlot(spectra, 1, 200, 1, {-1000, -2000, -3000});
    StoreSlot(spectra, 2, 200, 1, {500, 600, 700});  // no band
    GiveBand(spectra, 1, {100, 200, 300});
    draw();

    ASSERT_EQ(canvas.polygons.size(), 1u);
    const FilledPolygon& band = canvas.polygons[0];
    EXPECT_EQ(band.color, spectra.colour(1));
    // Before the curve: every line in the slot's colour comes after it.
    for (std::size_t i = 0; i < band.linesBefore; ++i)
        EXPECT_NE(canvas.lines[i].color, spectra.colour(1)) << i;
    const std::vector<double> edges{-900, -1800, -2700, -3300, -2200, -1100};
    ASSERT_EQ(band.points.size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double wavelength = i < 3 ? 200 + i : 200 + (5 - i);
        EXPECT_DOUBLE_EQ(band.points[i].x, g().plotLeft + g().xScale * (wavelength - 200 + 1));
        EXPECT_DOUBLE_EQ(band.points[i].y, g().yZero - edges[i] * g().yScale) << i;
    }
}

TEST_F(PlotTest, NoBandForAHiddenSpectrumOrABandOfTheWrongLength) {
    StoreSlot(spectra, 1, 200, 1, {-1000, -2000, -3000});
    StoreSlot(spectra, 2, 200, 1, {-1000, -2000, -3000});
    GiveBand(spectra, 1, {100, 200, 300});
    spectra.setHidden(1, true);
    GiveBand(spectra, 2, {100, 200});  // damaged: drawing it would invent values
    draw();
    EXPECT_TRUE(canvas.polygons.empty());
}

TEST(Log10, IsTheNaturalLogarithmRatioAndRefusesZero) {
    EXPECT_DOUBLE_EQ(Log10(100), std::log(100.0) / std::log(10.0));
    EXPECT_THROW(Log10(0), InvalidValue);
    EXPECT_THROW(Log10(-5), InvalidValue);
}

}  // namespace
}  // namespace ellipton::testing
