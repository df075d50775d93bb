// The main window's Fit menu runs tornal3_mod and shows its result beside the
// spectrum, as the user sees it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <filesystem>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/results/result_editor.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;

TEST(FitMenuPrograms, Tornal3ResultOpensInTheEditor) {
    testing::TempDir dir;
    for (const char* f : {"DATA.CD", "CDDATA.ORI", "SSDATA.ORI"})
        fs::copy_file(fs::path(ELLIPTON_SOURCE_DIR) / "data" / f, dir.path() / f);
    fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / "tornal3_mod", dir.path() / "tornal3_mod");
    const std::string spectrum = dir.str() + "/cona.ELP";
    fs::copy_file(testing::Fixture("cona.ELP"), spectrum);

    MainWindow w(dir.str());
    AddRecentFile(w.menus(), spectrum);
    w.syncMenus();
    w.recentItems()[0]->trigger();
    ASSERT_EQ(w.spectra().count(), 1);
    w.fitItem(FitCommand::Tornal3)->trigger();
    ASSERT_TRUE(fs::exists(dir.path() / "cona.SC3"));
    EXPECT_NE(testing::ReadFile(dir.str() + "/cona.SC3").find("Fractions:"), std::string::npos);
    EXPECT_EQ(w.resultsEditor().menus().caption, "Ellipton Editor: " + dir.str() + "/cona.SC3");
}

// While the program runs the window serves its events, but nothing that would
// change the analysed spectrum or start a second analysis can be chosen.
TEST(FitMenuPrograms, MenusAreOffWhileTheProgramRuns) {
    testing::TempDir dir;
    for (const char* f : {"DATA.CD", "CDDATA.ORI", "SSDATA.ORI"})
        fs::copy_file(fs::path(ELLIPTON_SOURCE_DIR) / "data" / f, dir.path() / f);
    fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / "tornal3_mod", dir.path() / "tornal3_mod.real");
    const std::string wrapper =
        dir.write("tornal3_mod", "#!/bin/sh\nsleep 0.5\nexec \"$0.real\" \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all, fs::perm_options::add);
    const std::string spectrum = dir.str() + "/cona.ELP";
    fs::copy_file(testing::Fixture("cona.ELP"), spectrum);

    MainWindow w(dir.str());
    AddRecentFile(w.menus(), spectrum);
    w.syncMenus();
    w.recentItems()[0]->trigger();
    ASSERT_EQ(w.spectra().count(), 1);
    std::vector<bool> during;
    QTimer::singleShot(200, &w, [&] {
        during = {w.fileItem(0)->isEnabled(), w.fileItem(1)->isEnabled(),
                  w.recentItems()[0]->isEnabled(), w.fitMenu()->menuAction()->isEnabled()};
    });
    w.fitItem(FitCommand::Tornal3)->trigger();
    EXPECT_EQ(during, std::vector<bool>(4, false));  // New set, Open, the recent file, Fit
    EXPECT_TRUE(w.fileItem(0)->isEnabled());
    EXPECT_TRUE(w.fileItem(1)->isEnabled());
    EXPECT_TRUE(w.recentItems()[0]->isEnabled());
    EXPECT_TRUE(w.fitMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(fs::exists(dir.path() / "cona.SC3"));
}

}  // namespace
}  // namespace ellipton
