// The main window's commands for figures: Settings > Theme, and the page
// choices of File > Print.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <cmath>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/plot/qt/plot_view.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

class FigureMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AddRecentFile(w.menus(), testing::Fixture("cona.ELP"));
        w.syncMenus();
        w.recentItems()[0]->trigger();
        w.plot().canvas().resize(900, 600);
        w.redrawPlot();
    }
    QImage picture() { return w.plot().canvas().image().copy(); }
    // The pixel on the frame's left side, half-way down.
    QColor frame() {
        const PlotGeometry& g = w.plotWindow().geometry();
        return picture().pixelColor(static_cast<int>(std::lround(g.plotLeft / 15)), 300);
    }

    // A DATA.CD before the window starts: without one the start-up message is
    // a box the test must not wait on.
    static std::string withDataCd(const testing::TempDir& dir) {
        dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
        return dir.str();
    }
    testing::TempDir dir;
    MainWindow w{withDataCd(dir)};
};

TEST_F(FigureMenuTest, ThemeItemsRedrawInTheirColoursAndShowTheChoice) {
    QAction* dark = w.themeItem(PlotTheme::Dark);
    QAction* light = w.themeItem(PlotTheme::Light);
    EXPECT_EQ(dark->text(), "&Dark");
    EXPECT_TRUE(dark->isChecked());
    EXPECT_EQ(picture().pixelColor(2, 598), QColor(Qt::black));
    EXPECT_EQ(frame(), QColor(Qt::white));

    light->trigger();
    EXPECT_TRUE(light->isChecked());
    EXPECT_FALSE(dark->isChecked());
    EXPECT_EQ(picture().pixelColor(2, 598), QColor(Qt::white));
    EXPECT_EQ(frame(), QColor(Qt::black));

    w.plotWindow().settings().restoreDefaultColors();
    w.syncMenus();
    EXPECT_TRUE(dark->isChecked());
    EXPECT_EQ(frame(), QColor(Qt::white));
}

TEST_F(FigureMenuTest, PrintChoicesAreTickedAsTheyStand) {
    QAction* landscape = w.landscapeItem();
    QAction* credit = w.creditLineItem();
    EXPECT_EQ(landscape->text(), "&Landscape");
    EXPECT_FALSE(landscape->isChecked());
    EXPECT_TRUE(credit->isChecked());
    landscape->trigger();
    credit->trigger();
    EXPECT_EQ(w.plotWindow().appearance().pageOrientation, PageOrientation::Landscape);
    EXPECT_FALSE(w.plotWindow().appearance().printCredit);
    // Kept settings read back at start-up show in the menu.
    w.plotWindow().appearance().pageOrientation = PageOrientation::Portrait;
    w.syncMenus();
    EXPECT_FALSE(landscape->isChecked());
}

}  // namespace
}  // namespace ellipton
