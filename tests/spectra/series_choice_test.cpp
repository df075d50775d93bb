// The series choice: which members are offered by default and what keeps
// "&Load" from closing it.
#include <gtest/gtest.h>

#include "workbench/spectra/series_choice.h"

namespace ellipton {
namespace {

TEST(EvenlySpacedMembers, SpreadsTheChoiceOverTheWholeSeries) {
    struct Case {
        std::size_t n, count;
        std::vector<std::size_t> picked;
    };
    const Case cases[] = {
        {44, 15, {0, 3, 6, 9, 12, 15, 18, 22, 25, 28, 31, 34, 37, 40, 43}},
        {5, 3, {0, 2, 4}},
        {5, 2, {0, 4}},
        {5, 1, {0}},
        {3, 15, {0, 1, 2}},  // room for all
        {4, 0, {}},
        {0, 15, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EvenlySpacedMembers(c.n, c.count), c.picked) << c.n;
}

TEST(SeriesChoiceDialog, LoadsOnlyAChoiceThatFitsTheFreeSlots) {
    SeriesChoiceDialog form("melt.csv",
                            {"20 \xC2\xB0"
                             "C",
                             "40 \xC2\xB0"
                             "C",
                             "60 \xC2\xB0"
                             "C"},
                            2);
    EXPECT_EQ(form.heading(), "melt.csv holds 3 spectra; the set has room for 2.");
    EXPECT_EQ(form.result(), (std::vector<std::size_t>{0, 2}));
    EXPECT_FALSE(form.problem());

    form.chooseAll();
    EXPECT_EQ(form.problem(), "3 spectra are chosen; the set has room for 2.");
    form.chooseNone();
    EXPECT_EQ(form.problem(), "Choose at least one spectrum.");
    form.chosen[1] = true;
    EXPECT_FALSE(form.problem());
    EXPECT_EQ(form.result(), (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace ellipton
