// The fit figure's panels: the measured spectrum, every rebuilt one in grey
// but the chosen method's, and the chosen method's residuals below.
#include "workbench/estimate/fit_figure.h"

#include <gtest/gtest.h>

namespace ellipton::estimate {
namespace {

FittedSpectrum Rebuilt(double offset) {
    FittedSpectrum f;
    for (int wl = 240; wl >= 200; wl -= 10) {
        f.wavelengths.push_back(wl);
        f.measured.push_back(wl / 100.0);
        f.fitted.push_back(wl / 100.0 + offset);
    }
    return f;
}

std::vector<MethodRow> Rows() {
    MethodRow best{"best", {}, std::nullopt, 0.03, Rebuilt(0.1), {}, ""};
    MethodRow lsq{"lsq-yang", {}, std::nullopt, 0.05, Rebuilt(-0.2), {}, ""};
    MethodRow k2d{"k2d", {}, std::nullopt, std::nullopt, {}, {}, ""};  // rebuilds nothing
    MethodRow contin{"contin", {}, std::nullopt, 0.02, Rebuilt(0.3), {}, ""};
    return {best, lsq, k2d, contin};
}

const SampleSpectrum Sample{{200, 210, 220, 230, 240}, {2.0, 2.1, 2.2, 2.3, 2.4}};

TEST(FitFigure, TheChosenMethodInColourWithItsResidualsBelow) {
    const auto rows = Rows();
    const auto panels = FitFigurePanels(Sample, rows, 1);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_DOUBLE_EQ(panels[0].heightShare + panels[1].heightShare, 1);
    EXPECT_GT(panels[0].heightShare, panels[1].heightShare);
    const auto& curves = panels[0].content.curves;
    // Two grey curves (best, contin), one named for the legend; then measured and lsq-yang.
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[0].label, "other methods");
    EXPECT_EQ(curves[1].label, "");
    EXPECT_EQ(curves[0].colour, curves[1].colour);
    EXPECT_EQ(curves[2].label, "measured");
    EXPECT_EQ(curves[2].y, Sample.deltaEpsilon);
    EXPECT_EQ(curves[3].label, "lsq-yang rebuilt");
    EXPECT_NE(curves[3].colour, curves[0].colour);
    EXPECT_EQ(curves[3].y, rows[1].rebuilt.fitted);
    const auto& residual = panels[1].content.curves.at(0);
    EXPECT_EQ(residual.x, (std::vector<double>{240, 230, 220, 210, 200}));
    for (double r : residual.y) EXPECT_NEAR(r, 0.2, 1e-12);
}

TEST(FitFigure, AMethodThatRebuiltNothingLeavesTheResidualsOut) {
    const auto rows = Rows();
    for (int chosen : {2, -1, 9}) {
        const auto panels = FitFigurePanels(Sample, rows, chosen);
        ASSERT_EQ(panels.size(), 1u) << chosen;
        EXPECT_EQ(panels[0].heightShare, 1);
        EXPECT_EQ(panels[0].content.curves.size(), 4u);  // three grey and the measured
    }
}

}  // namespace
}  // namespace ellipton::estimate
