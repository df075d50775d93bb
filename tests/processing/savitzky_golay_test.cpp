// Savitzky-Golay weights against the published convolution integers, and the
// smoothing of polynomials, which the fit must reproduce at every point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processing/error_of.h"
#include "workbench/processing/savitzky_golay.h"

namespace ellipton {
namespace {

using ::testing::DoubleNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

TEST(SavitzkyGolayWeights, CentreWeightsAreThePublishedIntegersOverTheirNorm) {
    struct Case {
        int window, order;
        std::vector<double> integers;
        double norm;
    };
    const Case cases[] = {
        {5, 2, {-3, 12, 17, 12, -3}, 35},
        {7, 2, {-2, 3, 6, 7, 6, 3, -2}, 21},
        {9, 2, {-21, 14, 39, 54, 59, 54, 39, 14, -21}, 231},
        {7, 3, {-2, 3, 6, 7, 6, 3, -2}, 21},  // a cubic adds nothing at the centre
        {7, 4, {5, -30, 75, 131, 75, -30, 5}, 231},
        {5, 0, {1, 1, 1, 1, 1}, 5},
    };
    for (const Case& c : cases) {
        std::vector<double> expected;
        for (double k : c.integers) expected.push_back(k / c.norm);
        EXPECT_THAT(SavitzkyGolayWeights({c.window, c.order}),
                    Pointwise(DoubleNear(1e-12), expected))
            << c.window << " points, order " << c.order;
    }
}

TEST(SavitzkyGolayWeights, AtTheWindowsEndTheyExtrapolateTheFit) {
    // The quadratic through 5 points, evaluated at the first: (31, 9, -3, -5, 3)/35.
    EXPECT_THAT(
        SavitzkyGolayWeights({5, 2}, -2),
        Pointwise(DoubleNear(1e-12), {31 / 35.0, 9 / 35.0, -3 / 35.0, -5 / 35.0, 3 / 35.0}));
}

TEST(Smooth, PolynomialsOfTheOrderPassUnchangedUpToBothEnds) {
    struct Case {
        int window, order;
        double (*f)(double);
    };
    const Case cases[] = {
        {7, 2, [](double x) { return 3 - 0.5 * x + 0.02 * x * x; }},
        {9, 3, [](double x) { return -1 + 0.1 * x * x - 0.003 * x * x * x; }},
        {5, 1, [](double x) { return 2 * x - 7; }},
    };
    for (const Case& c : cases) {
        Scan s;
        s.firstNm = 190;
        for (int i = 0; i < 20; ++i) s.values.push_back(c.f(i));
        s.errorBand.assign(20, 0.25);
        s.highVoltage.assign(20, 400);
        const Scan smoothed = Smooth(s, {c.window, c.order});
        EXPECT_THAT(smoothed.values, Pointwise(DoubleNear(1e-9), s.values)) << c.window;
        EXPECT_EQ(smoothed.errorBand, s.errorBand);
        EXPECT_EQ(smoothed.highVoltage, s.highVoltage);
    }
}

TEST(Smooth, ASpikeSpreadsByTheWeights) {
    Scan s;
    s.firstNm = 200;
    s.values.assign(11, 0.0);
    s.values[5] = 35;  // out of reach of the end windows' fits
    const Scan smoothed = Smooth(s, {5, 2});
    EXPECT_THAT(smoothed.values, Pointwise(DoubleNear(1e-9), {0.0, 0.0, 0.0, -3.0, 12.0, 17.0, 12.0,
                                                              -3.0, 0.0, 0.0, 0.0}));
}

TEST(Smooth, RefusesWindowsThatCannotBeFitted) {
    struct Case {
        SmoothingSettings settings;
        int points;
        const char* message;
    };
    const Case cases[] = {
        {{4, 2}, 20, "odd number of points from 3 on, not 4"},
        {{1, 0}, 20, "odd number of points from 3 on, not 1"},
        {{5, 5}, 20, "order must be from 0 to 4"},
        {{5, -1}, 20, "order must be from 0 to 4"},
        {{11, 2}, 9, "window of 11 points is longer than the spectrum's 9"},
    };
    for (const Case& c : cases) {
        Scan s;
        s.values.assign(static_cast<std::size_t>(c.points), 1.0);
        EXPECT_THAT(testing::ErrorOf([&] { Smooth(s, c.settings); }), HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace ellipton
