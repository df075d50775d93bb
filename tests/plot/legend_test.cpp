// The legend as the user picks spectra from it: where each label went, the
// mark of the active spectrum, hidden spectra on the screen and on paper.
#include <gtest/gtest.h>

#include "plot/recording_canvas.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/plot.h"
#include "workbench/plot/printing.h"
#include "workbench/state/number_text.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {
namespace {

class LegendTest : public ::testing::Test {
  protected:
    void load(int n) {
        for (int s = 1; s <= n; ++s) StoreSlot(spectra, s, 190 + 10 * s, 1, HelixLike(190, 240));
    }
    const PlotGeometry& draw() {
        canvas.forget();
        drawn = drawPlot(spectra, look, cursor, canvas);
        return *drawn;
    }
    // Lines in the texts' colour left of the legend: the active spectrum's mark.
    std::vector<DrawnLine> marks() const {
        std::vector<DrawnLine> out;
        // Where the labels start: a third across, or where the legend moved off the curves.
        const double legendX =
            drawn && !drawn->legend.empty() ? drawn->legend[0].left : canvas.width() / 3;
        for (const DrawnLine& l : canvas.lines)
            if (!l.invert && l.color == look.foreColor && l.x1 < legendX &&
                l.x1 > legendX - RecordingCanvas::LineHeight * 2)
                out.push_back(l);
        return out;
    }

    SpectrumSet spectra;
    PlotAppearance look;
    CursorState cursor;
    RecordingCanvas canvas;
    std::optional<PlotGeometry> drawn;
};

TEST_F(LegendTest, EntriesAreWhereTheLabelsArePrintedAndAClickFindsThem) {
    load(3);
    cursor.visible = false;
    const PlotGeometry& g = draw();
    ASSERT_EQ(g.legend.size(), 3u);
    for (int s = 1; s <= 3; ++s) {
        const LegendEntry& e = g.legend[static_cast<std::size_t>(s - 1)];
        const auto label =
            canvas.textsReading(std::to_string(s) + ")slot" + std::to_string(s) + ".ELP");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(e.slot, s);
        EXPECT_DOUBLE_EQ(e.left, label[0].x);
        EXPECT_DOUBLE_EQ(e.top, label[0].y);
        EXPECT_DOUBLE_EQ(e.bottom, e.top + RecordingCanvas::LineHeight);
        EXPECT_DOUBLE_EQ(e.right, e.left + 12 * RecordingCanvas::CharWidth);  // " 1)slot1.ELP"
    }
    const LegendEntry& second = g.legend[1];
    const double middle = (second.top + second.bottom) / 2;
    struct Click {
        double x, y;
        int slot;
    };
    for (const Click& c :
         {Click{second.left + 1, middle, 2}, Click{second.right, second.top, 2},
          Click{second.left - 100, middle, 2},  // on the active mark's place
          Click{second.right + 1, middle, 0}, Click{second.left - 400, middle, 0},
          Click{second.left + 1, second.bottom, 3}, Click{second.left + 1, g.legend[0].top - 1, 0}})
        EXPECT_EQ(LegendSlotAt(g, c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(LegendTest, TheActiveSpectrumIsMarkedOnlyWhenThereIsAChoice) {
    load(1);
    draw();
    EXPECT_TRUE(marks().empty());  // one spectrum: the legend looks as it always did
    load(3);
    spectra.setActive(2);
    const PlotGeometry& g = draw();
    const auto m = marks();
    ASSERT_FALSE(m.empty());
    for (const DrawnLine& l : m) {
        EXPECT_GE(l.y1, g.legend[1].top);
        EXPECT_LE(l.y2, g.legend[1].bottom);
    }
}

TEST_F(LegendTest, AHiddenSpectrumIsMarkedOnTheScreenAndLeftOutOnPaper) {
    load(3);
    spectra.setHidden(3, true);  // the one that reaches 270 nm
    const PlotGeometry& g = draw();
    EXPECT_TRUE(canvas.linesIn(spectra.colour(3)).empty());
    EXPECT_FALSE(canvas.linesIn(spectra.colour(2)).empty());
    EXPECT_TRUE(canvas.printed(" 3)slot3.ELP (hidden)"));
    EXPECT_EQ(g.legend.size(), 3u);  // still there to be shown again
    EXPECT_EQ(g.wlMax, 260);         // the axes are those of the spectra drawn
    EXPECT_EQ(g.wlMin, 200);

    RecordingCanvas page(11000, 15500);
    PrintPlot(spectra, look, cursor, page, 1);
    EXPECT_FALSE(page.printed("slot3"));
    EXPECT_TRUE(page.printed(" 2)slot2.ELP"));
    EXPECT_TRUE(page.linesIn(spectra.colour(3)).empty());
}

TEST_F(LegendTest, TheCursorReadsNoValueOfAHiddenSpectrum) {
    load(2);
    spectra.setHidden(1, true);
    cursor.position = 20;  // 229 nm on the axis of slot 2 alone (210..260), inside both
    draw();
    const std::string hiddenValue = Round3(spectra.slot(1).values[29]);
    const std::string shownValue = Round3(spectra.slot(2).values[19]);
    bool readHidden = false, readShown = false;
    for (const DrawnText& t : canvas.texts) {
        readHidden |= t.color == spectra.colour(1) && Trim(t.text) == Trim(hiddenValue);
        readShown |= t.color == spectra.colour(2) && Trim(t.text) == Trim(shownValue);
    }
    EXPECT_FALSE(readHidden);
    EXPECT_TRUE(readShown);
}

}  // namespace
}  // namespace ellipton::testing
