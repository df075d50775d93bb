// Start-up defaults, DATA.CD and the quit question.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

using testing::FakeUi;
using testing::TempDir;

// Two small blocks, then three of one row; laid out one number per line or one
// block per comma-separated line, the sets must come out the same.
const char* kBlocks[] = {
    "2,3,190,1.5,-2,191,2.5,-3,192,3.5,-4",
    "3,1,200,1,2,3",
    "4,2,210,1,2,3,4,211,5,6,7,8",
    "1,1,220,9",
    "3,1,230,7,8,9",
};

std::string CommaLines() {
    std::string s;
    for (const char* b : kBlocks) s += std::string(b) + "\r\n";
    return s + "99,99\r\n";  // fields after the fifth block are ignored
}

std::string OneNumberPerLine() {
    std::string s = CommaLines();
    for (auto& c : s)
        if (c == ',') c = '\n';
    return s;
}

void ExpectTheSets(const BasisSpectra& basis) {
    EXPECT_EQ(basis[1].RefNcols, 2);
    EXPECT_EQ(basis[1].RefNpts, 3);
    EXPECT_EQ(basis[1].RefWl(3), 192);
    EXPECT_DOUBLE_EQ(basis[1].RefVal(3, 2), -4);
    EXPECT_EQ(basis[3].RefNcols, 4);
    EXPECT_DOUBLE_EQ(basis[3].RefVal(2, 4), 8);
    EXPECT_EQ(basis[5].RefWl(1), 230);
    EXPECT_DOUBLE_EQ(basis[5].RefVal(1, 3), 9);
}

TEST(LoadReferenceSets, LayoutDoesNotMatter) {
    for (const std::string& text : {CommaLines(), OneNumberPerLine()}) {
        TempDir dir;
        dir.write("DATA.CD", text);
        BasisSpectra basis;
        EXPECT_EQ(LoadReferenceSets(dir.str(), basis), std::nullopt);
        ExpectTheSets(basis);
    }
}

TEST(LoadReferenceSets, FailuresKeepEarlierSets) {
    const struct {
        const char* name;
        std::string content;  // empty name: no file at all
        int setsIntact;       // blocks read before the error
    } cases[] = {
        {"missing", "", 0},
        {"truncated", std::string(kBlocks[0]) + "," + kBlocks[1] + ",4,2,210", 2},
        {"too many columns", std::string(kBlocks[0]) + ",5,1,200,1,2,3,4,5", 1},
        {"too many rows", std::string(kBlocks[0]) + ",1,1001", 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (!c.content.empty()) dir.write("DATA.CD", c.content);
        BasisSpectra basis;
        EXPECT_EQ(LoadReferenceSets(dir.str(), basis), "Fail to find " + dir.str() + " Data.cd")
            << c.name;
        if (c.setsIntact >= 1) {
            EXPECT_DOUBLE_EQ(basis[1].RefVal(3, 2), -4) << c.name;
        }
        if (c.setsIntact >= 2) {
            EXPECT_EQ(basis[2].RefWl(1), 200) << c.name;
        }
    }
}

TEST(StartWorkbench, DefaultsAndMenus) {
    TempDir dir;  // no DATA.CD: the message once, the rest of start-up goes on
    BasisSpectra basis;
    MenuState menus;
    FakeUi ui;
    StartWorkbench(basis, menus, ui, dir.str());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Fail to find " + dir.str() + " Data.cd");
    EXPECT_EQ(menus.caption, "ELLIPTON 2000");
    const AnalysisChoices choices;
    const SpectrumSet spectra;
    EXPECT_EQ(choices.tornal2.iterations, 10);
    EXPECT_EQ(choices.tornal2.tolerance, 10);
    EXPECT_EQ(choices.tornal2.model, 1);
    for (int i = 0; i <= 34; ++i) EXPECT_EQ(choices.varselec.ProteinSelected(i), 1);
    EXPECT_EQ(spectra.colour(1), 0x0000FFu);
    // Fifteen colours, none repeated (slot 15 once repeated slot 1's red).
    for (int s = 1; s <= 15; ++s)
        for (int t = s + 1; t <= 15; ++t) EXPECT_NE(spectra.colour(s), spectra.colour(t));
    EXPECT_FALSE(menus.fitEnabled);
    for (bool item :
         {menus.newSetEnabled, menus.printEnabled, menus.copyEnabled, menus.saveImageEnabled})
        EXPECT_FALSE(item);
    EXPECT_TRUE(menus.openAvailable());
    EXPECT_FALSE(menus.cursorItemEnabled);
    EXPECT_FALSE(menus.leastSquaresEnabled);
}

}  // namespace
}  // namespace ellipton
