// The main window's File menu as the user sees it: captions, shortcuts, the
// items a spectrum switches on, and the recent-files entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

TEST(MainWindowFileMenu, CaptionsShortcutsAndStartState) {
    testing::TempDir dir;  // no DATA.CD here: the start-up message is a box we must not wait on
    dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
    MainWindow w(dir.str());
    EXPECT_EQ(w.windowTitle(), "ELLIPTON 2000");
    EXPECT_EQ(w.fileItem(0)->text(), "&New set");
    EXPECT_EQ(w.fileItem(0)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(w.fileItem(1)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(w.fileItem(7)->text(), "&Quit");
    EXPECT_EQ(w.fileItem(7)->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(w.fileItem(9)->text(), "&About...");
    EXPECT_EQ(w.fileItem(9)->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(w.fileItem(4)->text(), "&Save image as bitmap (*.BMP)");
    for (int i : {0, 2, 3, 4}) EXPECT_FALSE(w.fileItem(i)->isEnabled()) << i;
    EXPECT_TRUE(w.fileItem(1)->isEnabled());
    EXPECT_FALSE(w.fitMenu()->isEnabled());
    EXPECT_FALSE(w.settingsItem(2)->isEnabled());
    EXPECT_EQ(w.settingsItem(2)->text(), "&Hide cursor");
    EXPECT_TRUE(w.recentItems().empty());
}

TEST(MainWindowFileMenu, RecentEntryLoadsAndSwitchesTheMenusOn) {
    testing::TempDir dir;
    dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
    MainWindow w(dir.str());
    SpectrumSet& spectra = w.spectra();
    AddRecentFile(w.menus(), testing::Fixture("cona.ELP"));
    w.syncMenus();
    ASSERT_EQ(w.recentItems().size(), 1u);
    EXPECT_EQ(w.recentItems()[0]->text().toStdString(), testing::Fixture("cona.ELP"));
    EXPECT_EQ(w.colorEntryItems().size(), 1u);
    w.recentItems()[0]->trigger();
    EXPECT_EQ(spectra.count(), 1);
    EXPECT_EQ(spectra.slot(1).label, " 1)cona.ELP");
    EXPECT_TRUE(w.fitMenu()->isEnabled());
    EXPECT_TRUE(w.fileItem(0)->isEnabled());
    EXPECT_TRUE(w.settingsItem(2)->isEnabled());
    EXPECT_EQ(w.recentItems().size(), 1u);  // the same path: no second entry
    w.fileItem(0)->trigger();               // New set
    EXPECT_EQ(spectra.count(), 0);
    EXPECT_FALSE(w.fitMenu()->isEnabled());
}

// Saving data: after Open, switched on by the first spectrum, as the picture's items are.
TEST(MainWindowFileMenu, SaveItemsFollowOpen) {
    testing::TempDir dir;
    dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
    MainWindow w(dir.str());
    EXPECT_EQ(w.saveSpectrumItem()->text(), "Save spectrum &as...");
    EXPECT_EQ(w.saveSpectrumItem()->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(w.exportSpectraItem()->text(), "E&xport visible spectra...");
    const auto actions = qobject_cast<QMenu*>(w.fileItem(1)->parent())->actions();
    const auto open = actions.indexOf(w.fileItem(1));
    EXPECT_EQ(actions.indexOf(w.saveSpectrumItem()), open + 1);
    EXPECT_EQ(actions.indexOf(w.exportSpectraItem()), open + 2);
    EXPECT_FALSE(w.saveSpectrumItem()->isEnabled());
    EXPECT_FALSE(w.exportSpectraItem()->isEnabled());
    AddRecentFile(w.menus(), testing::Fixture("cona.ELP"));
    w.syncMenus();
    w.recentItems()[0]->trigger();
    EXPECT_TRUE(w.saveSpectrumItem()->isEnabled());
    EXPECT_TRUE(w.exportSpectraItem()->isEnabled());
}

}  // namespace
}  // namespace ellipton
