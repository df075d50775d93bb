// The two-state fits on curves made from known parameters: the parameters come
// back within their standard errors, and curves without a transition inside
// the range give no midpoint and a note saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stability/synthetic_curves.h"
#include "workbench/stability/two_state_fit.h"

namespace ellipton {
namespace {

using test::MakeCurve;
using test::Steps;
using test::TrueCurve;
using ::testing::HasSubstr;

// |found − true| within three standard errors, and the error itself sensible
// (neither zero nor larger than the value).
void ExpectRecovered(const std::optional<Estimate>& e, double truth, const char* what) {
    ASSERT_TRUE(e.has_value()) << what << " not reported";
    EXPECT_GT(e->se, 0) << what;
    EXPECT_LT(e->se, std::abs(truth)) << what;
    EXPECT_NEAR(e->value, truth, 3 * e->se) << what;
}

// A baseline's value within three standard errors (a slope may well be
// smaller than its error).
void ExpectWithin(const Estimate& e, double truth, const char* what) {
    EXPECT_GT(e.se, 0) << what;
    EXPECT_NEAR(e.value, truth, 3 * e.se) << what;
}

struct ThermalCase {
    const char* name;
    double tm, dh, dcp, noise;
    double first, last;
    int points;
};

class ThermalRecovery : public ::testing::TestWithParam<ThermalCase> {};

TEST_P(ThermalRecovery, FindsTmAndEnthalpyWithinTheirErrors) {
    const ThermalCase& k = GetParam();
    TrueCurve truth;
    truth.model.dcpKjMolK = k.dcp;
    truth.transition = {k.tm, k.dh};
    truth.noise = k.noise;
    for (unsigned seed : {1u, 2u, 3u}) {
        truth.seed = seed;
        const TwoStateFit fit =
            FitTwoState({MakeCurve(truth, Steps(k.first, k.last, k.points))}, truth.model);
        ExpectRecovered(fit.tm, k.tm, "Tm");
        ExpectRecovered(fit.dh, k.dh, "dH");
        EXPECT_FALSE(fit.cm || fit.m) << "a thermal fit has no Cm or m";
        EXPECT_NEAR(fit.rmsd, k.noise, 0.5 * k.noise);
        ExpectWithin(fit.curves[0].baselines.aN, truth.aN, "aN");
        ExpectWithin(fit.curves[0].baselines.bU, truth.bU, "bU");
        EXPECT_EQ(fit.note(), "") << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Melts, ThermalRecovery,
    ::testing::Values(ThermalCase{"typical", 55, 400, 0, 0.2, 5, 95, 46},
                      ThermalCase{"broad_small_protein", 48, 150, 0, 0.2, 5, 95, 46},
                      ThermalCase{"sharp_and_noisy", 70, 700, 0, 0.6, 20, 95, 76},
                      ThermalCase{"early_midpoint", 25, 300, 0, 0.2, 4, 90, 44},
                      ThermalCase{"with_heat_capacity", 60, 350, 8, 0.2, 5, 95, 46}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThermalFit, HeatCapacityLeftOutBiasesNothingItCannotSee) {
    // A melt made with ΔCp and fitted with the same ΔCp recovers ΔHm; the
    // extrapolated ΔG at 25 °C follows Gibbs–Helmholtz and says it is extrapolated.
    TrueCurve truth;
    truth.model.dcpKjMolK = 6;
    truth.model.temperatureC = 25;
    truth.transition = {62, 420};
    truth.noise = 0.1;
    const TwoStateFit fit = FitTwoState({MakeCurve(truth, Steps(30, 95, 66))}, truth.model);
    ExpectRecovered(fit.dh, 420, "dH");
    const double expected = ThermalStabilityAt(truth.model, truth.transition, 25).value;
    ExpectRecovered(fit.dg, expected, "dG(25)");
    EXPECT_THAT(fit.note(), HasSubstr("ΔG at 25 °C is extrapolated with ΔCp = 6"));
}

TEST(ChemicalFit, FindsMidpointSlopeAndStability) {
    TrueCurve truth;
    truth.model.kind = Denaturation::Chemical;
    truth.model.temperatureC = 20;
    truth.transition = {3.2, 7.5};  // Cm (M), m (kJ/mol/M): ΔG = 24 kJ/mol
    truth.aN = -18, truth.bN = 0.3, truth.aU = -3, truth.bU = 0.1;
    truth.noise = 0.15;
    const TwoStateFit fit = FitTwoState({MakeCurve(truth, Steps(0, 8, 33))}, truth.model);
    ExpectRecovered(fit.cm, 3.2, "Cm");
    ExpectRecovered(fit.m, 7.5, "m");
    ExpectRecovered(fit.dg, 24, "dG");
    EXPECT_FALSE(fit.tm || fit.dh);
}

TEST(ChemicalFit, WithoutTheTemperatureGivesCmButNotStability) {
    TrueCurve truth;
    truth.model.kind = Denaturation::Chemical;
    truth.model.temperatureC = 25;
    truth.transition = {4.0, 6};
    truth.noise = 0.1;
    TwoStateModel unstated = truth.model;
    unstated.temperatureC.reset();
    const TwoStateFit fit = FitTwoState({MakeCurve(truth, Steps(0, 9, 37))}, unstated);
    ExpectRecovered(fit.cm, 4.0, "Cm");
    EXPECT_FALSE(fit.m || fit.dg);
    EXPECT_THAT(fit.note(), HasSubstr("temperature is not stated"));
}

TEST(GlobalFit, CurvesShareTheTransitionAndKeepTheirBaselines) {
    // Three wavelengths of one melt: different signs and sizes of change.
    const std::vector<double> x = Steps(10, 90, 41);
    std::vector<UnfoldingCurve> curves;
    std::vector<TrueCurve> truths(3);
    const double natives[] = {-22, -15, 4}, unfolded[] = {-5, -9, -1};
    for (int i = 0; i < 3; ++i) {
        truths[i].transition = {58, 380};
        truths[i].aN = natives[i];
        truths[i].aU = unfolded[i];
        truths[i].noise = 0.4;
        truths[i].seed = 10 + i;
        curves.push_back(MakeCurve(truths[i], x, std::to_string(i)));
    }
    const TwoStateFit global = FitTwoState(curves, truths[0].model);
    ExpectRecovered(global.tm, 58, "Tm");
    ExpectRecovered(global.dh, 380, "dH");
    ASSERT_EQ(global.curves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ExpectWithin(global.curves[i].baselines.aN, natives[i], "aN");
        ExpectWithin(global.curves[i].baselines.aU, unfolded[i], "aU");
    }
    // Sharing the transition narrows its error against the first curve alone.
    const TwoStateFit single = FitTwoState({curves[0]}, truths[0].model);
    EXPECT_LT(global.tm->se, single.tm->se);
}

TEST(GlobalFit, CurvesOnDifferentGridsFitTogether) {
    TrueCurve a, b;
    a.transition = b.transition = {50, 300};
    a.noise = b.noise = 0.2;
    b.seed = 7;
    b.aN = -30;
    const TwoStateFit fit =
        FitTwoState({MakeCurve(a, Steps(5, 95, 46)), MakeCurve(b, Steps(20, 80, 25))}, a.model);
    ExpectRecovered(fit.tm, 50, "Tm");
    EXPECT_EQ(fit.curves[1].fitted.size(), 25u);
}

struct NoTransitionCase {
    const char* name;
    TrueCurve truth;
    double first, last;
    const char* reason;
};

TrueCurve Flat(unsigned seed) {
    TrueCurve t;
    t.aN = t.aU = -3;
    t.bN = t.bU = 0;
    t.transition = {50, 300};
    t.noise = 0.2;
    t.seed = seed;
    return t;
}

TrueCurve Drift() {
    TrueCurve t;
    t.aN = t.aU = -20;
    t.bN = t.bU = 0.12;  // a disordered protein: a straight slope, no step
    t.transition = {50, 300};
    t.noise = 0.2;
    return t;
}

TrueCurve CutMelt() {
    TrueCurve t;
    t.transition = {75, 400};
    t.noise = 0.2;
    return t;
}

class NoTransition : public ::testing::TestWithParam<NoTransitionCase> {};

TEST_P(NoTransition, GivesNoMidpointAndSaysWhy) {
    const NoTransitionCase& k = GetParam();
    const TwoStateFit fit =
        FitTwoState({MakeCurve(k.truth, Steps(k.first, k.last, 36))}, k.truth.model);
    EXPECT_FALSE(fit.tm.has_value()) << "Tm " << fit.tm->value << " ± " << fit.tm->se;
    EXPECT_FALSE(fit.dh.has_value());
    EXPECT_FALSE(fit.transitionFound());
    EXPECT_THAT(fit.note(), HasSubstr("no Tm: "));
    EXPECT_THAT(fit.note(), HasSubstr(k.reason));
    // The curve still has its least-squares fit, for the plot.
    EXPECT_EQ(fit.curves[0].fitted.size(), 36u);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, NoTransition,
    ::testing::Values(
        NoTransitionCase{"flat", Flat(1), 5, 95, "no cooperative transition"},
        NoTransitionCase{"flat_other_noise", Flat(2), 5, 95, "no cooperative transition"},
        NoTransitionCase{"flat_third_noise", Flat(3), 5, 95, "no cooperative transition"},
        NoTransitionCase{"straight_drift", Drift(), 5, 95, "no cooperative transition"},
        NoTransitionCase{"ramp_cut_before_midpoint", CutMelt(), 5, 60, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThermalFit, RampCutJustAfterTheMidpointSaysTheBaselineIsExtrapolated) {
    TrueCurve truth;
    truth.transition = {60, 350};
    truth.noise = 0.1;
    // At 63 °C about three quarters are unfolded.
    const TwoStateFit fit = FitTwoState({MakeCurve(truth, Steps(5, 63, 59))}, truth.model);
    ExpectRecovered(fit.tm, 60, "Tm");
    EXPECT_THAT(fit.note(), HasSubstr("the ramp ends before the unfolded baseline"));
}

TEST(TwoStateFit, FractionUnfoldedIsHalfAtTheMidpointAndFollowsTheData) {
    TrueCurve truth;
    truth.transition = {55, 400};
    const UnfoldingCurve c = MakeCurve(truth, Steps(5, 95, 46));
    const TwoStateFit fit = FitTwoState({c}, truth.model);
    EXPECT_NEAR(fit.fraction(fit.found.midpoint), 0.5, 1e-12);
    EXPECT_LT(fit.fraction(5), 0.01);
    EXPECT_GT(fit.fraction(95), 0.99);
    const std::vector<double> measured = MeasuredFraction(fit, c, 0);
    for (std::size_t j = 0; j < c.x.size(); ++j)
        EXPECT_NEAR(measured[j], fit.fraction(c.x[j]), 1e-6) << c.x[j];
    EXPECT_NEAR(fit.signal(0, 55), (truth.aN + truth.aU + (truth.bN + truth.bU) * 55) / 2, 1e-6);
}

TEST(TwoStateFit, FractionStaysFiniteFarFromTheMidpoint) {
    const TwoStateModel thermal;
    EXPECT_EQ(FractionUnfolded(thermal, {50, 5000}, -200), 0);
    EXPECT_EQ(FractionUnfolded(thermal, {50, 5000}, 400), 1);
}

TEST(TwoStateFit, RefusesCurvesItCannotFit) {
    const TwoStateModel thermal;
    TwoStateModel chemical;
    chemical.kind = Denaturation::Chemical;
    const std::vector<double> x = Steps(5, 95, 10);
    const std::vector<double> y(10, 1.0);
    struct Case {
        UnfoldingCurve curve;
        TwoStateModel model;
        const char* reason;
    };
    const Case cases[] = {
        {{"short", Steps(5, 95, 7), std::vector<double>(7, 1.0)}, thermal, "7 points"},
        {{"mismatch", x, std::vector<double>(9, 1.0)}, thermal, "10 x values but 9 signals"},
        {{"nan", x, {1, 1, 1, NotKnown, 1, 1, 1, 1, 1, 1}}, thermal, "not a number"},
        {{"one x", std::vector<double>(10, 25.0), y}, thermal, "all its points at one x"},
        {{"negative", Steps(-1, 8, 10), y}, chemical, "negative denaturant"},
    };
    for (const Case& c : cases) {
        try {
            FitTwoState({c.curve}, c.model);
            ADD_FAILURE() << c.curve.label << " was fitted";
        } catch (const UnfoldingInputError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.curve.label;
            EXPECT_THAT(e.what(), HasSubstr(c.curve.label));
        }
    }
    EXPECT_THROW(FitTwoState({}, thermal), UnfoldingInputError);
}

}  // namespace
}  // namespace ellipton
