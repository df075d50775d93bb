// Window helpers and the menu lists that grow with each new file.
#include <gtest/gtest.h>

#include "workbench/platform/window_placement.h"
#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

TEST(TextAfterLast, Cases) {
    EXPECT_EQ(TextAfterLast("/data/LYSO.ASC", "/"), "LYSO.ASC");
    EXPECT_EQ(TextAfterLast("LYSO.ASC", "/"), "LYSO.ASC");
    EXPECT_EQ(TextAfterLast("/data/", "/"), "");
    EXPECT_EQ(TextAfterLast(" 1)LYSO.ASC", ")"), "LYSO.ASC");
    EXPECT_EQ(TextAfterLast(" 1)my file.ASC", " "), "file.ASC");
}

TEST(CenteredOnScreen, Middle) {
    const WindowRect r = CenteredOnScreen({5, 7, 400, 300}, 1920, 1080);
    EXPECT_DOUBLE_EQ(r.left, 760);
    EXPECT_DOUBLE_EQ(r.top, 390);
    EXPECT_DOUBLE_EQ(r.width, 400);
}

TEST(RecentFiles, OneEntryPerPathAndOneColourEntryPerName) {
    MenuState menus;
    for (const char* path : {"/c/DATA/LYSO.ASC", "/c/DATA/LYSO.ASC", "/d/LYSO.ASC", "/d/MYO.ELP"}) {
        AddRecentFile(menus, path);
    }
    EXPECT_TRUE(menus.recentSeparatorVisible);
    EXPECT_EQ(menus.recentFiles,
              (std::vector<std::string>{"/c/DATA/LYSO.ASC", "/d/LYSO.ASC", "/d/MYO.ELP"}));
    EXPECT_EQ(menus.colorEntries, (std::vector<std::string>{"LYSO.ASC", "MYO.ELP"}));
    EXPECT_TRUE(menus.colorSeparatorVisible);
    AddRecentFile(menus, "/c/data/lyso.asc");  // another case is another path
    EXPECT_EQ(menus.RecentCount(), 4);
}

TEST(Chars, OneBasedInclusiveAsFarAsTheyExist) {
    EXPECT_EQ(Chars("abcdef", 2, 4), "bcd");
    EXPECT_EQ(Chars("abcdef", 5, 9), "ef");
    EXPECT_EQ(Chars("abc", 4, 6), "");
    EXPECT_EQ(Chars("abc", 3, 2), "");
    EXPECT_EQ(Chars("abc", 0, 2), "");
}

TEST(WithoutExtension, DropsTheExtensionByTheFilesName) {
    const struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"/data/LYSO.ASC", "/data/LYSO"},
        {"/d/lysozyme", "/d/lysozyme"},
        {"/d/run.d", "/d/run"},
        {"/d/a.b.JCDX", "/d/a.b"},
        {"a.b", "a"},
        {"/d/.hidden", "/d/.hidden"},
        {"/d.x/a", "/d.x/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutExtension(c.path), c.base) << c.path;
}

TEST(SpectrumSet, SlotsKeepTheirColourAndTheLastLoadedIsAnalysed) {
    SpectrumSet set;
    set.setColour(2, Rgb(1, 2, 3));
    Spectrum sp;
    sp.values = {1, -2};
    sp.colour = Rgb(9, 9, 9);  // the slot's colour wins
    set.store(2, sp);
    EXPECT_EQ(set.slot(2).colour, Rgb(1, 2, 3));
    EXPECT_EQ(set.analysed().values, sp.values);
    EXPECT_TRUE(set.anyLoaded());
    EXPECT_DOUBLE_EQ(set.slot(2).maximum(), 1);
    EXPECT_DOUBLE_EQ(set.slot(2).minimum(), -2);
    set.startNewSet();
    EXPECT_FALSE(set.anyLoaded());
    EXPECT_EQ(set.slot(2).values, sp.values);  // kept until loaded again
    set.resetColours();
    EXPECT_EQ(set.slot(2).colour, DefaultCurveColors[1]);
    for (int s : {0, 16}) {
        EXPECT_THROW(set.slot(s), TooManyValues) << s;
    }
    EXPECT_EQ(SlotLabel(3, "/d/LYSO.ASC"), " 3)LYSO.ASC");
    EXPECT_EQ(SlotLabel(12, "LYSO.ASC"), "12)LYSO.ASC");
}

TEST(SpectrumSet, SavingMarksTheAnalysedSpectrumAndItsSlotUntilTheSlotIsLoadedAgain) {
    SpectrumSet set;
    Spectrum sp;
    sp.sourcePath = "/d/LYSO.ASC";
    set.store(3, sp);
    EXPECT_EQ(set.analysedSlot(), 3);
    set.markSaved(set.analysedSlot(), "/d/LYSO.ELP");
    EXPECT_EQ(set.analysed().savedPath, "/d/LYSO.ELP");
    EXPECT_EQ(set.slot(3).savedPath, "/d/LYSO.ELP");
    set.store(4, sp);  // another spectrum becomes the analysed one; slot 3 stays saved
    EXPECT_EQ(set.analysed().savedPath, "");
    EXPECT_EQ(set.slot(3).savedPath, "/d/LYSO.ELP");
    set.store(3, sp);  // loaded again: not saved by the workbench
    EXPECT_EQ(set.slot(3).savedPath, "");
}

}  // namespace
}  // namespace ellipton
