// Round tick steps, minor ticks and tick labels.
#include "workbench/figure/axis_ticks.h"

#include <gtest/gtest.h>

namespace ellipton::figure {
namespace {

TEST(AxisTicks, MajorTicksAtMultiplesOfTheStep) {
    const struct {
        double lo, hi, step;
        bool extend;
        std::vector<double> major;
        double axisLo, axisHi;
    } cases[] = {
        {178, 262, 20, false, {180, 200, 220, 240, 260}, 178, 262},
        {190, 260, 10, false, {190, 200, 210, 220, 230, 240, 250, 260}, 190, 260},
        // A value axis ends on its ticks, holding the extremes.
        {-13.2, 4.1, 5, true, {-15, -10, -5, 0, 5}, -15, 5},
        {-0.3, 0.7, 0.2, true, {-0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8}, -0.4, 0.8},
        // Already on a tick: no extra interval.
        {-20, 10, 10, true, {-20, -10, 0, 10}, -20, 10},
    };
    for (const auto& c : cases) {
        const AxisTicks t = TicksAt(c.lo, c.hi, c.step, c.extend);
        ASSERT_EQ(t.major.size(), c.major.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < c.major.size(); ++i)
            EXPECT_NEAR(t.major[i], c.major[i], 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(t.lo, c.axisLo, 1e-12);
        EXPECT_NEAR(t.hi, c.axisHi, 1e-12);
        EXPECT_EQ(t.labels.size(), t.major.size());
    }
}

TEST(AxisTicks, MinorTicksFallBetweenTheMajorOnes) {
    EXPECT_DOUBLE_EQ(MinorStep(10), 2);
    EXPECT_DOUBLE_EQ(MinorStep(20), 5);
    EXPECT_DOUBLE_EQ(MinorStep(50), 10);
    EXPECT_DOUBLE_EQ(MinorStep(0.2), 0.05);
    const AxisTicks t = TicksAt(190, 230, 20, false);
    EXPECT_EQ(t.minor, (std::vector<double>{190, 195, 205, 210, 215, 225, 230}));
}

TEST(AxisTicks, TheSmallestRoundStepThatFits) {
    // At most n intervals fit.
    auto atMost = [](double n) {
        return [n](const AxisTicks& t) { return (t.hi - t.lo) / t.step <= n + 1e-9; };
    };
    const struct {
        double lo, hi;
        double intervals;
        bool extend;
        double step;
    } cases[] = {
        {170, 300, 7, false, 20},
        {170, 300, 14, false, 10},
        {190, 260, 7, false, 10},
        {190, 260, 3, false, 50},
        {-23.4, 11.2, 8, true, 5},
        {0, 0.03, 6, true, 0.005},
        // Nothing fits: the largest step tried, beyond the range.
        {190, 260, 0, false, 100},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChooseTicks(c.lo, c.hi, c.extend, atMost(c.intervals)).step, c.step)
            << c.lo << ".." << c.hi << " in " << c.intervals;
}

TEST(AxisTicks, LabelsUseTheStepsDecimalsAndATrueMinus) {
    const struct {
        double value, step;
        const char* text;
    } cases[] = {
        {190, 10, "190"},        {-15, 5, "\u221215"}, {0, 5, "0"},
        {-1e-12, 0.5, "0.0"},    {2.5, 0.5, "2.5"},    {-0.4, 0.2, "\u22120.4"},
        {0.005, 0.005, "0.005"}, {1e4, 2000, "10000"}, {100, 100, "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(TickLabel(c.value, c.step), c.text) << c.value;
}

}  // namespace
}  // namespace ellipton::figure
