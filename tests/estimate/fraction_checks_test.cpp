// The flags on a method's fractions, case by case.
#include <gtest/gtest.h>

#include "workbench/estimate/fraction_checks.h"

namespace ellipton::estimate {
namespace {

TEST(FractionFlags, FlagsNegativeClassesAndTotalsFarFromOne) {
    struct Case {
        std::vector<NamedFraction> fractions;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{"helix", 0.3}, {"sheet", 0.2}, {"turn", 0.1}, {"other", 0.4}}, {}},
        {{{"helix", 0.5}, {"sheet", -0.004}, {"other", 0.504}}, {}},  // rounding, not a fault
        {{{"helix", 0.62}, {"sheet", -0.07}, {"other", 0.45}},
         {"sheet is below zero (-0.07), which no protein can have: the method's solution is not "
          "physical"}},
        {{{"helix", 0.6}, {"sheet", 0.3}, {"other", 0.4}},
         {"the fractions add up to 1.30, far from 1: the spectrum's magnitude (concentration, "
          "path length) may be off, or the method fits it poorly"}},
        {{{"helix", 0.4}, {"sheet", 0.2}, {"turn", std::nullopt}, {"other", 0.25}},
         {"the fractions add up to 0.85, far from 1: the spectrum's magnitude (concentration, "
          "path length) may be off, or the method fits it poorly"}},
        {{{"helix", 35.0}, {"sheet", 20.0}, {"other", 45.0}},
         {"the fractions add up to 100.0: they look like percentages, not fractions of 1"}},
        {{{"helix", std::nullopt}, {"sheet", std::nullopt}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FractionFlags(c.fractions), c.expected);
}

}  // namespace
}  // namespace ellipton::estimate
