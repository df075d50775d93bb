// The Spectra menu and what goes with it: choosing the active spectrum, hiding
// and removing one, "&New set" asking before unsaved spectra go, and files
// dropped on the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "spectra/loader.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/mainwindow/spectra_menu.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

using testing::Fixture;

struct Host : testing::CountingHost {
    int zoomKeepingRedraws = 0;
    void redrawKeepingZoom() override { ++zoomKeepingRedraws; }
};

// Five spectra, each a copy of a fixture in the temporary folder (so that a
// test may take its file away), opened as File > Open does.
struct Spectra : testing::Loader {
    Host host;
    FileMenu files{spectra, menus, ui, unitDialog, host};
    SpectraMenu menu{spectra, menus, ui, host};
    std::vector<std::string> paths;

    explicit Spectra(int n = 5) {
        DisableSpectrumMenus(menus);  // as the workbench starts
        for (int k = 1; k <= n; ++k) {
            paths.push_back(dir.write("s" + std::to_string(k) + ".ELP",
                                      testing::ReadFile(Fixture("cona.ELP"))));
            ui.openPaths.push_back(paths.back());
            files.run(FileCommand::Open);
        }
        ui.messages.clear();
    }
};

TEST(SpectraMenu, ChoosingASpectrumMakesItAnalysedAndNamedInTheCaption) {
    Spectra m;
    EXPECT_EQ(m.spectra.analysedSlot(), 5);  // the one loaded last
    m.menu.choose(3);
    EXPECT_EQ(m.spectra.analysed().sourcePath, m.paths[2]);
    EXPECT_EQ(m.menus.caption, m.paths[2]);
    EXPECT_EQ(m.host.zoomKeepingRedraws, 1);
    m.menu.choose(3);  // already active: nothing to draw
    m.menu.choose(6);  // no such spectrum
    EXPECT_EQ(m.host.zoomKeepingRedraws, 1);
    EXPECT_EQ(m.spectra.analysedSlot(), 3);
    // A load makes the new spectrum active, as before.
    m.ui.openPaths.push_back(Fixture("myo_short.ELP"));
    m.files.run(FileCommand::Open);
    EXPECT_EQ(m.spectra.analysedSlot(), 6);
    EXPECT_EQ(m.menus.caption, Fixture("myo_short.ELP"));
}

TEST(SpectraMenu, NextAndPreviousGoRoundTheSet) {
    Spectra m(3);
    const struct {
        bool next;
        int active;
    } steps[] = {{true, 1}, {true, 2}, {false, 1}, {false, 3}, {false, 2}};
    for (const auto& step : steps) {
        step.next ? m.menu.chooseNext() : m.menu.choosePrevious();
        EXPECT_EQ(m.spectra.analysedSlot(), step.active);
        EXPECT_EQ(m.menus.caption, m.paths[static_cast<std::size_t>(step.active - 1)]);
    }
}

TEST(SpectraMenu, HidingRedrawsWithTheSpectrumMarkedAndKeepsItActive) {
    Spectra m(2);
    m.menu.toggleHidden(2);
    EXPECT_TRUE(m.spectra.slot(2).hidden);
    EXPECT_EQ(m.menu.itemCaption(2), " 2)s2.ELP (hidden)");
    EXPECT_EQ(m.menu.itemCaption(1), " 1)s1.ELP");
    EXPECT_EQ(m.spectra.analysedSlot(), 2);
    const int redraws = m.host.redraws;
    m.menu.toggleHidden(2);
    EXPECT_FALSE(m.spectra.slot(2).hidden);
    EXPECT_EQ(m.host.redraws, redraws + 1);
}

TEST(SpectraMenu, RenamingALegendEntryKeepsItsSlotNumberAndFollowsAMove) {
    Spectra m(3);
    m.ui.inputs = {std::string("Lysozyme, pH 7"), std::nullopt, std::string("   ")};
    m.menu.rename(2);
    EXPECT_EQ(m.ui.inputDefaults.back(), "s2.ELP");  // proposed without the slot number
    EXPECT_EQ(m.spectra.slot(2).label, " 2)Lysozyme, pH 7");
    EXPECT_EQ(m.host.zoomKeepingRedraws, 1);
    m.menu.rename(2);  // Cancel
    m.menu.rename(2);  // blanks only
    EXPECT_EQ(m.spectra.slot(2).label, " 2)Lysozyme, pH 7");
    m.menu.remove(1);
    EXPECT_EQ(m.spectra.slot(1).label, " 1)Lysozyme, pH 7");
}

TEST(SpectraMenu, RemovingTheActiveSpectrumHandsTheCaptionToItsSuccessor) {
    Spectra m;
    m.menu.choose(2);
    m.menu.remove(2);
    EXPECT_TRUE(m.ui.messages.empty());  // its file holds it: nothing to ask
    EXPECT_EQ(m.spectra.count(), 4);
    EXPECT_EQ(m.spectra.shown(), 4);
    EXPECT_EQ(m.spectra.analysed().sourcePath, m.paths[2]);
    EXPECT_EQ(m.menus.caption, m.paths[2]);
    EXPECT_EQ(m.spectra.slot(2).label, " 2)s3.ELP");
    EXPECT_GE(m.host.redraws, 1);
}

TEST(SpectraMenu, RemovingTheLastSpectrumLeavesTheWindowAsANewSetDoes) {
    Spectra m(1);
    m.menu.remove(1);
    EXPECT_EQ(m.spectra.count(), 0);
    EXPECT_EQ(m.menus.caption, ProductTitle);
    EXPECT_FALSE(m.menus.fitEnabled);
    EXPECT_EQ(m.host.clears, 1);
    EXPECT_FALSE(m.menu.available());
    m.ui.openPaths.push_back(m.paths[0]);
    m.files.run(FileCommand::Open);
    EXPECT_EQ(m.spectra.slot(1).label, " 1)s1.ELP");
}

TEST(SpectraMenu, RemovingASpectrumWhoseFileIsGoneAsksFirst) {
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Spectra m(3);
        std::filesystem::remove(m.paths[1]);
        m.ui.answers.push_back(answer);
        m.menu.remove(2);
        ASSERT_EQ(m.ui.messages.size(), 1u);
        EXPECT_EQ(
            m.ui.messages[0].text,
            "This spectrum is not saved in any file:\n\n 2)s2.ELP\n\nRemove it all the same?");
        EXPECT_EQ(m.ui.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(m.ui.messages[0].buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(m.ui.messages[0].title, ProductTitle);
        EXPECT_EQ(m.spectra.count(), answer == MsgAnswer::Yes ? 2 : 3);
    }
}

// While an outside program analyses the active spectrum nothing may change it.
TEST(SpectraMenu, NothingChangesWhileAProgramRuns) {
    Spectra m(3);
    m.menus.programRunning = true;
    EXPECT_FALSE(m.menu.available());
    m.menu.choose(1);
    m.menu.chooseNext();
    m.menu.remove(3);
    m.menu.toggleHidden(3);
    m.files.openDropped({Fixture("myo_short.ELP")});
    EXPECT_EQ(m.spectra.analysedSlot(), 3);
    EXPECT_EQ(m.spectra.count(), 3);
    EXPECT_FALSE(m.spectra.slot(3).hidden);
}

TEST(NewSet, AsksOnlyForSpectraInNoFileAndNoKeepsTheSet) {
    Spectra m(3);
    m.files.run(FileCommand::NewSet);  // every spectrum is in its file
    EXPECT_TRUE(m.ui.messages.empty());
    EXPECT_EQ(m.spectra.count(), 0);

    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Spectra n(3);
        std::filesystem::remove(n.paths[0]);
        std::filesystem::remove(n.paths[2]);
        n.ui.answers.push_back(answer);
        n.files.run(FileCommand::NewSet);
        ASSERT_EQ(n.ui.messages.size(), 1u);
        EXPECT_EQ(n.ui.messages[0].text,
                  "These spectra are not saved in any file:\n\n 1)s1.ELP\n 3)s3.ELP\n\n"
                  "Start a new set all the same?");
        EXPECT_EQ(n.ui.messages[0].buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(n.spectra.count(), answer == MsgAnswer::Yes ? 0 : 3);
        EXPECT_EQ(n.menus.fitEnabled, answer == MsgAnswer::No);
        EXPECT_EQ(n.host.clears, answer == MsgAnswer::Yes ? 1 : 0);
    }
}

// A spectrum saved to a file since counts as kept.
TEST(NewSet, ASpectrumSavedElsewhereIsNotAskedFor) {
    Spectra m(2);
    std::filesystem::remove(m.paths[1]);
    m.spectra.markSaved(2, m.dir.write("saved.ELP", "x"));
    m.files.run(FileCommand::NewSet);
    EXPECT_TRUE(m.ui.messages.empty());
    EXPECT_EQ(m.spectra.count(), 0);
}

TEST(DroppedFiles, OpenInOrderAsOpenDoes) {
    Spectra m(0);
    const std::string junk = m.dir.write("notes.txt", "not a spectrum\n");
    m.files.openDropped({Fixture("cona.ELP"), junk, Fixture("cd6_mre.ASC")});
    EXPECT_EQ(m.spectra.count(), 2);
    EXPECT_EQ(m.spectra.slot(1).label, " 1)cona.ELP");
    EXPECT_EQ(m.spectra.slot(2).label, " 2)cd6_mre.ASC");
    EXPECT_EQ(m.menus.caption, Fixture("cd6_mre.ASC"));
    EXPECT_EQ(
        m.ui.messageTexts(),
        (std::vector<std::string>{"Unrecognized unity, please convert your data as ELP files"}));
    EXPECT_EQ(m.menus.recentFiles.size(), 2u);
    EXPECT_TRUE(m.menus.fitEnabled);
}

TEST(DroppedFiles, ANoToTheFifteenSlotQuestionLeavesTheRestUnopened) {
    Spectra m(14);
    m.ui.answers.push_back(MsgAnswer::No);
    m.files.openDropped({Fixture("cona.ELP"), Fixture("cd6_mre.ASC"), Fixture("myo_short.ELP")});
    EXPECT_EQ(m.spectra.count(), 15);
    EXPECT_EQ(m.spectra.slot(15).label, "15)cona.ELP");
    EXPECT_EQ(m.ui.messageTexts(),
              (std::vector<std::string>{"Loading a new spectrum will clear the screen"}));
}

}  // namespace
}  // namespace ellipton
