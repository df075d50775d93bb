// Helix content from the ellipticity at 222 nm: the question loop, the value,
// the message, and spectra that do not reach 222 nm.
#include <gtest/gtest.h>

#include "spectra/loader.h"
#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/helix_estimate.h"
#include "workbench/analysis/least_squares.h"

namespace ellipton {
namespace {

using testing::FakeUi;

struct Helix {
    SpectrumSet spectra;
    AnalysisChoices choices;
    FakeUi ui;
    // Slot s holds theta at 222 nm and 0 elsewhere, first..first+(n-1)*step.
    void slot(int s, const std::string& file, int first, double step, int n, double theta) {
        Spectrum sp;
        sp.firstWavelength = first;
        sp.step = step;
        sp.label = (s < 10 ? " " : "") + std::to_string(s) + ")" + file;
        for (int i = 0; i < n; ++i) sp.values.push_back(first + i * step == 222 ? theta : 0.0);
        spectra.store(s, sp);
        spectra.setCount(s);
    }
};

TEST(HelixEstimate, ValueKeepsThreeDecimals) {
    struct Case {
        double theta;
        int n;
        double expected;
    } cases[] = {
        {-13000, 100, 33.78},    // thetaMax -38484.85, H 33.7795
        {-13000, 1, -20.963},    // thetaMax +62015: the sign turns
        {-13000, 3, 229.614},    // thetaMax -5661.67
        {-13000, -50, 31.302},   // a negative count is taken as it is
        {-39500, 1000000, 100},  // a long chain: thetaMax tends to -39500
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(HelixPercent(c.theta, c.n), c.expected) << c.n;
}

TEST(HelixEstimate, AsksAndShowsTheContent) {
    Helix h;
    h.slot(1, "LYSO.ASC", 190, 1, 51, -13000);
    h.ui.inputs = {"100"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    ASSERT_EQ(h.ui.inputPrompts.size(), 1u);
    EXPECT_EQ(h.ui.inputPrompts[0], "Enter the number of AA into your protein)");
    EXPECT_EQ(h.ui.inputDefaults[0], "");  // nothing typed yet: nothing proposed
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, "Alpha helix content in LYSO.ASC 33.78 %");
    EXPECT_EQ(h.ui.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(h.ui.messages[0].title, "ELLIPTON 2000");
    EXPECT_EQ(h.choices.residueCount, 100);

    // The next question offers the last count.
    h.ui.inputs = {"120"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    EXPECT_EQ(h.ui.inputDefaults[1], " 100");
    EXPECT_EQ(h.ui.messages[1].text, "Alpha helix content in LYSO.ASC 33.632 %");
}

// A least-squares fit before the estimate used to leave the spectrum's point
// count as the proposed residue count, and an unusable answer wiped the count
// typed before: the proposal is the count typed last, or nothing.
TEST(HelixEstimate, ProposesTheCountTypedLastNeverThePointCount) {
    Helix h;
    h.slot(1, "LYSO.ASC", 190, 1, 66, -13000);  // 66 points
    h.ui.inputs = {"153"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    // (LeastSquaresFit leaves the count alone: see its tests.)
    h.ui.inputs = {"abc", std::nullopt};  // unusable, then Cancel
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    h.ui.inputs = {"153"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    ASSERT_EQ(h.ui.inputDefaults.size(), 4u);
    EXPECT_EQ(h.ui.inputDefaults[0], "");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(h.ui.inputDefaults[i], " 153") << i;
    EXPECT_EQ(h.choices.residueCount, 153);
}

TEST(HelixEstimate, AsksAgainUntilANonZeroNumber) {
    Helix h;
    h.slot(12, "MYO.ELP", 190, 1, 51, -13000);
    // An empty answer, no number, zero, a number beyond 16 bits, then -50.
    h.ui.inputs = {"", "abc", " 0", "99999", "-50 residues"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    EXPECT_EQ(h.ui.inputPrompts.size(), 5u);
    EXPECT_EQ(h.choices.residueCount, -50);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, "Alpha helix content in MYO.ELP 31.302 %");
}

// The question used to come back after Cancel until a number was typed, so the
// user could not leave it: Cancel now ends the estimate, at any attempt.
TEST(HelixEstimate, CancelEndsTheQuestion) {
    for (std::size_t cancelAt : {0u, 2u}) {
        Helix h;
        h.slot(1, "LYSO.ASC", 190, 1, 51, -13000);
        h.ui.inputs = {"", "abc"};
        h.ui.inputs.insert(h.ui.inputs.begin() + static_cast<long>(cancelAt), std::nullopt);
        h.ui.inputs.push_back("100");  // never asked for
        HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
        EXPECT_EQ(h.ui.inputPrompts.size(), cancelAt + 1) << cancelAt;
        EXPECT_TRUE(h.ui.messages.empty()) << cancelAt;
        EXPECT_EQ(h.choices.residueCount, 0);
    }
}

TEST(HelixEstimate, NumberBeyondSixteenBitsKeepsTheCount) {
    Helix h;
    h.slot(1, "LYSO.ASC", 190, 1, 51, -13000);
    h.choices.residueCount = 100;
    h.ui.inputs = {"99999"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    EXPECT_EQ(h.ui.inputPrompts.size(), 1u);
    EXPECT_EQ(h.choices.residueCount, 100);
    EXPECT_EQ(h.ui.messages[0].text, "Alpha helix content in LYSO.ASC 33.78 %");
}

TEST(HelixEstimate, HalfNanometreSpectrumTakesPoint65) {
    Helix h;
    h.slot(1, "HALF.ASC", 190, 0.5, 101, -13000);
    EXPECT_EQ(h.spectra.slot(1).values[64], -13000);
    h.ui.inputs = {"100"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    EXPECT_EQ(h.ui.messages[0].text, "Alpha helix content in HALF.ASC 33.78 %");
}

TEST(HelixEstimate, SpectrumWithout222nm) {
    struct Case {
        int first;
        double step;
        int n;
    } cases[] = {
        {223, 1, 38},    // starts after 222 nm
        {178, 1, 44},    // ends at 221 nm
        {190, 0.5, 64},  // ends at 221.5 nm
    };
    for (const auto& c : cases) {
        Helix h;
        h.slot(1, "SHORT.ASC", c.first, c.step, c.n, 0);
        h.ui.inputs = {"100"};
        HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
        EXPECT_TRUE(h.ui.inputPrompts.empty()) << c.first;
        ASSERT_EQ(h.ui.messages.size(), 1u);
        EXPECT_EQ(h.ui.messages[0].text, No222Message);
        EXPECT_EQ(h.ui.messages[0].title, "ELLIPTON 2000");
    }
    // 222 nm as the last point is there.
    Helix h;
    h.slot(1, "END.ASC", 190, 1, 33, -13000);
    h.ui.inputs = {"100"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    EXPECT_EQ(h.ui.messages[0].text, "Alpha helix content in END.ASC 33.78 %");
}

// The estimate is of the active spectrum, whichever slot was loaded last.
TEST(HelixEstimate, TakesTheActiveSpectrum) {
    Helix h;
    h.slot(1, "LYSO.ASC", 190, 1, 51, -13000);
    h.slot(2, "SHORT.ASC", 178, 1, 44, 0);  // ends at 221 nm
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, No222Message);

    ASSERT_TRUE(h.spectra.setActive(1));
    h.ui.inputs = {"100"};
    HelixFromEllipticity(h.spectra.analysed(), h.choices.residueCount, h.ui);
    ASSERT_EQ(h.ui.messages.size(), 2u);
    EXPECT_EQ(h.ui.messages[1].text, "Alpha helix content in LYSO.ASC 33.78 %");
}

// A least-squares fit leaves the question as it was: it never offers the
// file's number of points (63) as the number of residues.
TEST(HelixEstimate, AFitDoesNotOfferThePointCount) {
    testing::Loader l;
    ASSERT_TRUE(l.load(testing::Fixture("cona.ELP")));
    AnalysisChoices choices;
    LeastSquaresTable().keep(FitLeastSquares(l.spectra.analysed(), BasisSpectra{}));
    l.ui.inputs = {"237"};
    HelixFromEllipticity(l.spectra.analysed(), choices.residueCount, l.ui);
    ASSERT_EQ(l.ui.inputDefaults.size(), 1u);
    EXPECT_EQ(l.ui.inputDefaults[0], "");
    EXPECT_EQ(choices.residueCount, 237);
}

}  // namespace
}  // namespace ellipton
