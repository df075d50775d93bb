// The legend never sits on the curves: with real spectra it moves off them on
// the screen and on paper, and where no free place is left its box covers
// the curves under it; a legend that no curve crosses stays where it was.
#include <gtest/gtest.h>

#include "plot/recording_canvas.h"
#include "support/sp175_sources.h"
#include "workbench/plot/legend.h"
#include "workbench/plot/plot.h"
#include "workbench/plot/printing.h"

namespace ellipton::testing {
namespace {

using plot::Point;
using plot::Rect;

TEST(LegendRect, CrossedByTheSegmentsThatRunThroughIt) {
    const Rect r{0, 0, 10, 10};
    const struct {
        Point a, b;
        bool crossed;
    } cases[] = {
        {{2, 2}, {4, 4}, true},       // inside
        {{-5, 5}, {15, 5}, true},     // straight through
        {{-5, -5}, {15, 15}, true},   // through two corners
        {{-5, 12}, {15, 12}, false},  // below
        {{10, -5}, {10, 15}, false},  // along the right edge
        {{-5, 8}, {8, -5}, true},     // cuts a corner
        {{-5, 3}, {3, -6}, false},    // passes the corner outside
        {{5, 5}, {5, 5}, true},       // a point inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.crossedBy(c.a, c.b), c.crossed)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

// Proteins of the SP175 reference set (Lees et al. 2006), in mean residue
// ellipticity from their delta epsilon.
class LegendPlacement : public ::testing::Test {
  protected:
    void show(const std::vector<std::string>& names) {
        const refsets::ReferenceSet& set = sp175Sources();
        int s = 0;
        for (const std::string& name : names) {
            std::size_t p = 0;
            while (p < set.proteins.size() && set.proteins[p].name != name) ++p;
            ASSERT_LT(p, set.proteins.size()) << name;
            std::vector<double> values;
            for (int wl = set.lastWl; wl <= set.firstWl; ++wl)
                values.push_back(set.At(p, wl) * 3298.2);
            StoreSlot(spectra, ++s, set.lastWl, 1, values);
            Spectrum sp = spectra.slot(s);
            sp.label = SlotLabel(s, "/data/" + name + ".ELP");
            spectra.store(s, sp);
        }
    }

    struct Crossing {
        int slot;             // whose label
        std::size_t segment;  // index of the line in the canvas
    };
    // The curve segments (lines in a slot's colour) that run through a label.
    std::vector<Crossing> crossings(const RecordingCanvas& c) const {
        std::vector<Crossing> out;
        for (int s = 1; s <= spectra.shown(); ++s) {
            const auto label = c.textsReading(Trim(spectra.slot(s).label));
            EXPECT_EQ(label.size(), 1u) << spectra.slot(s).label;
            if (label.size() != 1) continue;
            const Rect box{label[0].x, label[0].y,
                           label[0].x + RecordingCanvas::CharWidth * spectra.slot(s).label.size(),
                           label[0].y + RecordingCanvas::LineHeight};
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                const DrawnLine& l = c.lines[i];
                bool curve = false;
                for (int k = 1; k <= spectra.shown(); ++k) curve |= l.color == spectra.colour(k);
                if (curve && !l.invert && box.crossedBy({l.x1, l.y1}, {l.x2, l.y2}))
                    out.push_back({s, i});
            }
        }
        return out;
    }

    SpectrumSet spectra;
    PlotAppearance look;
    CursorState cursor;
};

TEST_F(LegendPlacement, FiveRealSpectraLeaveTheirLabelsClearOnScreenAndPaper) {
    show({"Myoglobin", "Concanavalin A", "Lysozyme", "Hemoglobin", "alpha-chymotrypsin"});
    cursor.position = 48;  // 222 nm
    for (const auto& [w, h] : {std::pair{13500.0, 9000.0}, {9000.0, 9000.0}, {24000.0, 9000.0}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        RecordingCanvas screen(w, h);
        drawPlot(spectra, look, cursor, screen);
        EXPECT_TRUE(crossings(screen).empty());
        EXPECT_TRUE(screen.fills.empty());
        // The peaks near 192 nm run through the legend's usual place: it moved.
        EXPECT_NE(screen.textsReading(Trim(spectra.slot(1).label))[0].x, w / 3);
    }
    for (double divisor : {1.0, 2.0})
        for (const auto& [w, h] : {std::pair{11000.0, 15500.0}, {15500.0, 11000.0}}) {
            RecordingCanvas page(w, h);
            PrintPlot(spectra, look, cursor, page, divisor);
            EXPECT_TRUE(crossings(page).empty()) << w << " x " << h << " / " << divisor;
        }
}

TEST_F(LegendPlacement, WithoutAFreePlaceItsBoxCoversTheCurvesUnderIt) {
    show({"Aldolase", "Alkaline Phosphatase", "alpha-bungarotoxin", "alpha-chymotrypsin", "Avidin",
          "beta-amylase", "C-Phycocyanin", "Calmodulin", "Carbonic Anhydrase I", "Catalase",
          "Concanavalin A", "Elastase", "Hemoglobin", "Lysozyme", "Myoglobin"});
    RecordingCanvas screen(9000, 6000);  // a small window: fifteen labels fill much of it
    drawPlot(spectra, look, cursor, screen);
    const auto crossed = crossings(screen);
    ASSERT_FALSE(crossed.empty());
    ASSERT_EQ(screen.fills.size(), 1u);
    const FilledRect& box = screen.fills[0];
    EXPECT_EQ(box.color, look.backColor);
    for (const Crossing& c : crossed) {
        // Drawn before the box, and the label inside it.
        EXPECT_LT(c.segment, box.linesBefore);
        const auto label = screen.textsReading(Trim(spectra.slot(c.slot).label))[0];
        EXPECT_GE(label.x, box.x1);
        EXPECT_GE(label.y, box.y1);
        EXPECT_LE(label.y + RecordingCanvas::LineHeight, box.y2);
    }
}

TEST_F(LegendPlacement, StaysAtItsUsualPlaceWhenNoCurveCrossesIt) {
    // Rises from 0 at 230 nm to the right: nothing near the top a third across.
    std::vector<double> values;
    for (int wl = 180; wl <= 260; ++wl) values.push_back(wl < 230 ? -1000 : (wl - 230) * 100.0);
    StoreSlot(spectra, 1, 180, 1, values);
    RecordingCanvas screen;
    drawPlot(spectra, look, cursor, screen);
    const auto label = screen.textsReading(Trim(spectra.slot(1).label));
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x, screen.width() / 3);
    EXPECT_EQ(label[0].y, screen.height() / 25 + RecordingCanvas::LineHeight);
    EXPECT_TRUE(screen.fills.empty());
}

}  // namespace
}  // namespace ellipton::testing
