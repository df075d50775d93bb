// The File menu: new set, open with the 15-slot question, recent files, quit.
#include <gtest/gtest.h>

#include "spectra/loader.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/spectra/spectrum_formats.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

using testing::CountingHost;
using testing::FakeUi;
using testing::Fixture;
using testing::Loader;

struct Menu : Loader {
    CountingHost host;
    FileMenu menu{spectra, menus, ui, unitDialog, host};
    Menu() { DisableSpectrumMenus(menus); }  // as the workbench starts
    void open(const std::string& path) {
        ui.openPaths.push_back(path);
        menu.run(FileCommand::Open);
    }
};

TEST(FileMenu, OpenLabelsTheSlotAndRedraws) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    EXPECT_EQ(m.spectra.count(), 1);
    EXPECT_EQ(m.spectra.slot(1).label, " 1)cona.ELP");
    EXPECT_EQ(m.spectra.shown(), 1);
    EXPECT_EQ(m.host.redraws, 1);
    EXPECT_EQ(m.menus.caption, Fixture("cona.ELP"));
    ASSERT_EQ(m.ui.openRequests.size(), 1u);
    EXPECT_EQ(m.ui.openRequests[0].title, "Choose a CD spectrum file");
    EXPECT_EQ(m.ui.openRequests[0].filter, OpenDialogFilter());
    EXPECT_EQ(m.ui.openRequests[0].filterIndex, 1);
    for (int s = 2; s <= 12; ++s) m.open(Fixture("cona.ELP"));
    EXPECT_EQ(m.spectra.slot(12).label, "12)cona.ELP");
    EXPECT_EQ(m.menus.recentFiles.size(), 1u);  // the same file: one entry
    EXPECT_EQ(m.menus.colorEntries.size(), 1u);
}

TEST(FileMenu, SixteenthFileAsksAndWrapsToSlotOne) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Menu m;
        for (int s = 1; s <= 15; ++s) m.open(Fixture("cona.ELP"));
        m.ui.messages.clear();
        m.ui.answers.push_back(answer);
        m.open(Fixture("cd6_mre.ASC"));
        ASSERT_EQ(m.ui.messages.size(), 1u);
        EXPECT_EQ(m.ui.messages[0].text, "Loading a new spectrum will clear the screen");
        EXPECT_EQ(m.ui.messages[0].buttons, MsgButtons::YesNoDefaultNo);
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(m.spectra.count(), 15);
            EXPECT_EQ(m.spectra.shown(), 15);
            EXPECT_EQ(m.spectra.slot(1).label, " 1)cona.ELP");
        } else {
            EXPECT_EQ(m.spectra.count(), 1);
            EXPECT_EQ(m.spectra.shown(), 1);
            EXPECT_EQ(m.spectra.slot(1).label, " 1)cd6_mre.ASC");
            EXPECT_EQ(m.spectra.slot(2).label, " 2)cona.ELP");  // kept until loaded again
        }
    }
}

TEST(FileMenu, CancelledOpenDoesNothing) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    const int redraws = m.host.redraws;
    m.ui.openPaths.push_back("");  // Cancel
    m.menu.run(FileCommand::Open);
    EXPECT_TRUE(m.ui.messages.empty());
    EXPECT_EQ(m.spectra.count(), 1);
    EXPECT_EQ(m.host.redraws, redraws);
    EXPECT_EQ(m.spectra.analysed().sourcePath, Fixture("cona.ELP"));
}

// The caption names the spectrum the Fit menu will analyse: a refused file
// leaves it at the spectrum before.
TEST(FileMenu, RefusedFileKeepsLabelsAndTheCaption) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    const std::string bad = m.dir.write("bad.ELP", "");
    m.open(bad);
    EXPECT_EQ(m.spectra.count(), 1);
    EXPECT_EQ(m.spectra.slot(2).label, "");
    EXPECT_EQ(m.menus.caption, Fixture("cona.ELP"));
    EXPECT_EQ(m.spectra.analysed().sourcePath, Fixture("cona.ELP"));
    EXPECT_EQ(m.spectra.shown(), 1);
}

TEST(FileMenu, NewSetStartsAgainAtSlotOne) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    m.open(Fixture("cd6_mre.ASC"));
    m.menu.run(FileCommand::NewSet);
    EXPECT_EQ(m.spectra.count(), 0);
    EXPECT_FALSE(m.spectra.anyLoaded());
    EXPECT_FALSE(m.menus.fitEnabled);
    EXPECT_FALSE(m.menus.newSetEnabled);
    EXPECT_EQ(m.host.clears, 1);
    EXPECT_EQ(m.menus.recentFiles.size(), 2u);  // kept
    m.open(Fixture("cd6_mre.ASC"));
    EXPECT_EQ(m.spectra.slot(1).label, " 1)cd6_mre.ASC");
}

// A file opened again from the recent list is the one the Fit menu analyses
// next, and the caption says so.
TEST(FileMenu, RecentFileOpensAgainAndTheCaptionNamesIt) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    m.open(Fixture("cd6_mre.ASC"));
    EXPECT_EQ(m.menus.caption, Fixture("cd6_mre.ASC"));
    m.menu.openRecent(1);
    EXPECT_EQ(m.spectra.count(), 3);
    EXPECT_EQ(m.spectra.slot(3).label, " 3)cona.ELP");
    EXPECT_EQ(m.spectra.analysed().sourcePath, Fixture("cona.ELP"));
    EXPECT_EQ(m.menus.caption, Fixture("cona.ELP"));
    EXPECT_EQ(m.menus.recentFiles.size(), 2u);
}

TEST(FileMenu, QuitAndAbout) {
    Menu m;
    m.ui.answers.push_back(MsgAnswer::No);
    m.menu.run(FileCommand::Quit);
    EXPECT_EQ(m.host.ends, 0);
    m.ui.answers.push_back(MsgAnswer::Yes);
    m.menu.run(FileCommand::Quit);
    EXPECT_EQ(m.host.ends, 1);
    m.menu.run(FileCommand::About);
    EXPECT_EQ(m.host.abouts, 1);
    m.menu.run(FileCommand::None);  // a separator: nothing
    m.menu.run(FileCommand::CopyPicture);
    m.menu.run(FileCommand::SavePicture);
    EXPECT_EQ(m.host.copies, 1);
    EXPECT_EQ(m.host.saves, 1);
}

TEST(ConfirmQuit, AsksOnlyForUserAndTaskManagerCloses) {
    const struct {
        UnloadMode mode;
        MsgAnswer answer;
        bool asked, cancelled;
    } cases[] = {
        {UnloadMode::ControlMenu, MsgAnswer::No, true, true},
        {UnloadMode::ControlMenu, MsgAnswer::Yes, true, false},
        {UnloadMode::TaskManager, MsgAnswer::No, true, true},
        {UnloadMode::Code, MsgAnswer::No, false, false},
        {UnloadMode::WindowsShutdown, MsgAnswer::No, false, false},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        ui.answers.push_back(c.answer);
        EXPECT_EQ(ConfirmQuit(ui, c.mode), c.cancelled);
        ASSERT_EQ(ui.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(ui.messages[0].text, "Really want to quit ELLIPTON 2000? ");
            EXPECT_EQ(ui.messages[0].icon, MsgIcon::Question);
            EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
        }
    }
}

}  // namespace
}  // namespace ellipton

namespace ellipton {
namespace {

TEST(FileMenu, AProcessedSpectrumTakesTheNextSlotBesideTheRawOne) {
    Menu m;
    m.open(Fixture("cona.ELP"));
    Spectrum processed = m.spectra.slot(1);
    processed.processingLog = {"scale: multiplied by 2"};
    for (double& v : processed.values) v *= 2;
    ASSERT_TRUE(m.menu.addProcessed(processed));
    EXPECT_EQ(m.spectra.count(), 2);
    EXPECT_EQ(m.spectra.slot(2).label, " 2)cona.ELP processed");
    EXPECT_EQ(m.spectra.analysedSlot(), 2);
    EXPECT_EQ(m.spectra.slot(1).label, " 1)cona.ELP");  // the raw one stays
    EXPECT_EQ(m.spectra.slot(1).values[0] * 2, m.spectra.slot(2).values[0]);
    EXPECT_EQ(m.spectra.shown(), 2);
}

}  // namespace
}  // namespace ellipton
