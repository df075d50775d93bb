// Start-up defaults, DATA.CD and the quit question.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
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

void ExpectTheSets(const Workspace& ws) {
    EXPECT_EQ(ws.RefSets[1].RefNcols, 2);
    EXPECT_EQ(ws.RefSets[1].RefNpts, 3);
    EXPECT_EQ(ws.RefSets[1].RefWl(3), 192);
    EXPECT_DOUBLE_EQ(ws.RefSets[1].RefVal(3, 2), -4);
    EXPECT_EQ(ws.RefSets[3].RefNcols, 4);
    EXPECT_DOUBLE_EQ(ws.RefSets[3].RefVal(2, 4), 8);
    EXPECT_EQ(ws.RefSets[5].RefWl(1), 230);
    EXPECT_DOUBLE_EQ(ws.RefSets[5].RefVal(1, 3), 9);
}

TEST(LoadReferenceSets, LayoutDoesNotMatter) {
    for (const std::string& text : {CommaLines(), OneNumberPerLine()}) {
        TempDir dir;
        dir.write("DATA.CD", text);
        Workspace ws;
        ws.AppDir = dir.str();
        EXPECT_EQ(LoadReferenceSets(ws), std::nullopt);
        EXPECT_TRUE(ws.Menus.leastSquaresEnabled);
        ExpectTheSets(ws);
    }
}

TEST(LoadReferenceSets, FailuresGreyTheFitAndKeepEarlierSets) {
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
        Workspace ws;
        ws.AppDir = dir.str();
        EXPECT_EQ(LoadReferenceSets(ws), "Fail to find " + dir.str() + " Data.cd") << c.name;
        EXPECT_FALSE(ws.Menus.leastSquaresEnabled) << c.name;
        if (c.setsIntact >= 1) {
            EXPECT_DOUBLE_EQ(ws.RefSets[1].RefVal(3, 2), -4) << c.name;
        }
        if (c.setsIntact >= 2) {
            EXPECT_EQ(ws.RefSets[2].RefWl(1), 200) << c.name;
        }
    }
}

TEST(InitialiseWorkspace, DefaultsAndMenus) {
    TempDir dir;  // no DATA.CD: the message once, the rest of start-up goes on
    Workspace ws;
    FakeUi ui;
    StartWorkspace(ws, ui, dir.str());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ws.AppDir, dir.str());
    EXPECT_EQ(ws.Menus.caption, "ELLIPTON 2000");
    EXPECT_EQ(ws.IterationCount, 10);
    EXPECT_EQ(ws.TotalTolerance, 10);
    EXPECT_EQ(ws.StructureModel, 1);
    for (int i = 0; i <= 34; ++i) EXPECT_EQ(ws.ProteinSelected(i), 1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(ws.ClassLabel(k).size(), 11u);
    EXPECT_EQ(ws.ClassLabel(1), "   Helix = ");
    EXPECT_EQ(ws.ClassLabel(4), "    Turn = ");
    EXPECT_EQ(ws.spectra.colour(1), 0x0000FFu);
    // Fifteen colours, none repeated (slot 15 once repeated slot 1's red).
    for (int s = 1; s <= 15; ++s)
        for (int t = s + 1; t <= 15; ++t) EXPECT_NE(ws.spectra.colour(s), ws.spectra.colour(t));
    EXPECT_FALSE(ws.Menus.fitEnabled);
    for (bool item : {ws.Menus.newSetEnabled, ws.Menus.printEnabled, ws.Menus.copyEnabled,
                      ws.Menus.saveImageEnabled})
        EXPECT_FALSE(item);
    EXPECT_TRUE(ws.Menus.openAvailable());
    EXPECT_FALSE(ws.Menus.cursorItemEnabled);
    EXPECT_FALSE(ws.Menus.leastSquaresEnabled);
}

}  // namespace
}  // namespace ellipton
