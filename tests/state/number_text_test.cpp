// The number text, padding, rounding, patterns and the numeric value of a text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {
namespace {

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, TableOfCases) {
    const TextCase cases[] = {
        {61, " 61"},
        {0.05, " .05"},
        {-2.5, "-2.5"},
        {0, " 0"},
        {-0.0, " 0"},
        {1000, " 1000"},
        {-0.5, "-.5"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {123456789012345, " 123456789012345"},
        {1e15, " 1E+15"},
        {-2.5e-7, "-2.5E-07"},
        {0.0001, " .0001"},
        {12345.678, " 12345.678"},
        {-12000, "-12000"},
        {0.1 + 0.2, " .3"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, ItemAndPadding) {
    EXPECT_EQ(NumberItem(33), " 33 ");
    EXPECT_EQ(PadNumber(61, 3), "  61");
    EXPECT_EQ(PadNumber(5, 2), "  5");
    EXPECT_EQ(PadNumber(528, 6), "    528");
    EXPECT_EQ(PadNumber(-12345, 3), "-12345");  // never cut
    EXPECT_EQ(PadNumber(-1, 4), "   -1");
}

TEST(NumberText, Round3IsHalfUp) {
    EXPECT_EQ(Round3(210.4), " 210.4");
    EXPECT_EQ(Round3(0.0625), " .063");   // an exact half goes up...
    EXPECT_EQ(Round3(-0.0625), "-.062");  // ... also below zero
    EXPECT_EQ(Round3(-1.2344), "-1.234");
    EXPECT_EQ(Round3(35.1249), " 35.125");
    EXPECT_EQ(Round3(0.0004), " 0");
}

TEST(NumericValue, TableOfCases) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"abc", 0},    {"  12", 12},    {"12abc", 12},        {"-12.5", -12.5},
        {"+3", 3},        {".5", 0.5},   {"1.2.3", 1.2},  {"1 2", 12},          {"- 5", -5},
        {"1\t0\n0", 100}, {"1e3", 1000}, {"1E-2x", 0.01}, {"2D2", 200},         {"1e", 1},
        {"-", 0},         {"0,1", 0},    {"12,5", 12},    {"  -.25 mm", -0.25}, {"[=E9]", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(NumericValue, OverflowIsOutOfRange) {
    EXPECT_THROW(NumericValue("1e999"), ValueOutOfRange);
}

TEST(NumericValue, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(NumericValue("0.5"), 0.5);
    EXPECT_EQ(NumberText(-2.5), "-2.5");
    EXPECT_EQ(FormatPattern(0.5, "0.00"), "0.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(RoundHalfEven, HalvesGoToEven) {
    const double cases[][2] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},  {-1.5, -2},
                               {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(ToInt16, RangeAndOverflow) {
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768), -32768);
    for (double bad : {32767.5, -32769.0, 1e10, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(ToInt16(bad), ValueOutOfRange) << bad;
    }
}

TEST(FormatPattern, TableOfCases) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0.35, "0.00", "0.35"},
        {0.5, "0.00", "0.50"},
        {-0.5, "0.00", "-0.50"},
        {0, "0.00", "0.00"},
        {10, "0.00", "10.00"},
        {2.675, "0.00", "2.68"},
        {-0.001, "0.00", "0.00"},
        {0.004999, "0.00", "0.00"},
        {1.005, "0.00", "1.01"},
        {1.2, "00.00", "01.20"},
        {0.9, "00.00", "00.90"},
        {12.345, "00.00", "12.35"},
        {-0.5, "##.#####", "-.5"},
        {3, "##.#####", "3."},
        {0.123456, "##.#####", ".12346"},
        {-3.63636, "##.#####", "-3.63636"},
        {0, "##.#####", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(AlignRight, PadsButNeverCuts) {
    EXPECT_EQ(AlignRight("240", 4), " 240");
    EXPECT_EQ(AlignRight("-12000", 6), "-12000");
    EXPECT_EQ(AlignRight("-123456", 6), "-123456");
}

}  // namespace
}  // namespace ellipton
