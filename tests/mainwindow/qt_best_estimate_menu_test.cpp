// Fit > Best estimate in the main window: the programs run away from the
// window's thread and the window opens with the best estimate first and a row
// per method, on the real programs and data of the program folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

#include "spectra/loader.h"
#include "workbench/estimate/qt/best_estimate_window.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

TEST(BestEstimateMenu, OpensTheWindowWithEveryMethodAndTheBestFirst) {
    MainWindow w{ELLIPTON_PROGRAM_DIR};
    AddRecentFile(w.menus(), testing::Fixture("cona.ELP"));
    w.syncMenus();
    w.recentItems()[0]->trigger();
    ASSERT_TRUE(w.bestEstimateItem()->isEnabled());
    EXPECT_EQ(w.bestEstimateItem()->text(), "&Best estimate...");

    QSignalSpy shown(&w, &MainWindow::bestEstimateShown);
    w.bestEstimateItem()->trigger();
    EXPECT_FALSE(w.bestEstimateItem()->isEnabled());  // until the programs are done
    ASSERT_TRUE(shown.wait(60000));
    EXPECT_TRUE(w.bestEstimateItem()->isEnabled());
    auto* window = qobject_cast<estimate::BestEstimateWindow*>(shown.at(0).at(0).value<QWidget*>());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Best estimate - cona.ELP");
    const QTableWidget& table = window->table();
    EXPECT_EQ(table.item(0, 0)->text(), "best");
    QStringList methods;
    for (int r = 0; r < table.rowCount(); ++r) methods << table.item(r, 0)->text();
    for (const char* m :
         {"lsq-fasman", "lsq-yang", "tornal3", "tornal2", "k2d", "contin", "varselec"})
        EXPECT_TRUE(methods.contains(m)) << m;
    // Every method that rebuilds the spectrum states its NRMSD.
    for (const char* m : {"best", "lsq-yang", "tornal3", "contin"}) {
        const int r = int(methods.indexOf(m));
        EXPECT_NE(table.item(r, 6)->text(), "-") << m;
    }
    // Concanavalin A is a reference protein: named, and left out of the estimate.
    EXPECT_TRUE(window->findChild<QLabel*>("warnings")
                    ->text()
                    .contains("this spectrum is reference protein Concanavalin A"));
    window->close();
}

TEST(BestEstimateMenu, WaitsForNoSpectrum) {
    MainWindow w{ELLIPTON_PROGRAM_DIR};
    QSignalSpy shown(&w, &MainWindow::bestEstimateShown);
    w.openBestEstimate();
    EXPECT_TRUE(w.bestEstimateItem()->isEnabled());
    EXPECT_EQ(shown.count(), 0);
}

}  // namespace
}  // namespace ellipton
