// The Spectra menu, the legend's clicks and files dropped on the main window,
// as the user sees them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/platform/qt/qt_convert.h"
#include "workbench/plot/qt/plot_view.h"

namespace ellipton {
namespace {

using testing::Fixture;

QMimeData* Files(const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const auto& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data->setUrls(urls);
    return data;
}

// A shown main window holding three spectra dropped on it.
class SpectraWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
        w = std::make_unique<MainWindow>(dir.str());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        drop({Fixture("cona.ELP"), Fixture("myo_short.ELP"), Fixture("cd6_mre.ASC")});
        ASSERT_EQ(w->spectra().count(), 3);
    }
    void drop(const std::vector<std::string>& paths) {
        std::unique_ptr<QMimeData> data(Files(paths));
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QDropEvent e(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &e);
        QApplication::processEvents();  // the files open once the drop has ended
    }
    // The pixel at the middle of slot s's legend entry, shifted by dx twips.
    QPoint legendPoint(int s, double dx = 40) {
        const LegendEntry& e =
            w->plotWindow().geometry().legend.at(static_cast<std::size_t>(s - 1));
        const double k = w->plot().canvas().twipsPerPixel();
        return QPoint(static_cast<int>((e.left + dx) / k),
                      static_cast<int>((e.top + e.bottom) / 2 / k));
    }
    // Pixels of colour c within the twips box, on the window's picture.
    int pixelsIn(Color c, double left, double top, double right, double bottom) {
        const QImage image = w->plot().canvas().image();
        const double k = w->plot().canvas().twipsPerPixel();
        const QRgb wanted = ToQColor(c).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = static_cast<int>(top / k); y < static_cast<int>(bottom / k); ++y)
            for (int x = static_cast<int>(left / k); x < static_cast<int>(right / k); ++x)
                n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == wanted;
        return n;
    }
    // The active mark's place left of slot s's label.
    int markPixels(int s) {
        const LegendEntry& e =
            w->plotWindow().geometry().legend.at(static_cast<std::size_t>(s - 1));
        return pixelsIn(Rgb(255, 255, 255), e.left - (e.bottom - e.top) * 1.2, e.top, e.left,
                        e.bottom);
    }

    testing::TempDir dir;
    std::unique_ptr<MainWindow> w;
};

TEST_F(SpectraWindow, DroppedFilesAreListedAndTheLastIsActive) {
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(w->spectrumItem(s)->isVisible()) << s;
    EXPECT_FALSE(w->spectrumItem(4)->isVisible());
    EXPECT_EQ(w->spectrumItem(2)->text(), " 2)myo_short.ELP");
    EXPECT_TRUE(w->spectrumItem(3)->isChecked());
    EXPECT_FALSE(w->spectrumItem(1)->isChecked());
    EXPECT_EQ(w->windowTitle().toStdString(), Fixture("cd6_mre.ASC"));
    EXPECT_TRUE(w->spectraMenu()->menuAction()->isEnabled());
    EXPECT_EQ(w->removeSpectrumItem()->shortcut(), QKeySequence(QKeySequence::Delete));

    std::unique_ptr<QMimeData> files(Files({Fixture("cona.ELP")}));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, files.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QMimeData text;
    text.setText("no file");
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    other.setAccepted(false);
    QApplication::sendEvent(w.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(SpectraWindow, AClickOnALegendEntryMakesItActiveAndLeavesTheCursor) {
    EXPECT_GT(markPixels(3), 0);
    EXPECT_EQ(markPixels(1), 0);
    const double cursorBefore = w->plotWindow().cursor().position;
    QTest::mouseClick(&w->plot(), Qt::LeftButton, {}, legendPoint(1));
    EXPECT_EQ(w->spectra().analysedSlot(), 1);
    EXPECT_EQ(w->windowTitle().toStdString(), Fixture("cona.ELP"));
    EXPECT_TRUE(w->spectrumItem(1)->isChecked());
    EXPECT_EQ(w->plotWindow().cursor().position, cursorBefore);
    EXPECT_GT(markPixels(1), 0);
    EXPECT_EQ(markPixels(3), 0);

    w->spectrumItem(2)->trigger();  // the menu does the same
    EXPECT_EQ(w->spectra().analysedSlot(), 2);
    EXPECT_FALSE(w->spectrumItem(1)->isChecked());
}

TEST_F(SpectraWindow, AHiddenCurveIsNotDrawnAndTheLegendSaysSo) {
    const PlotGeometry& g = w->plotWindow().geometry();
    const double below = g.legend.back().bottom, right = w->plot().canvas().width();
    const Color green = w->spectra().colour(3);
    ASSERT_GT(pixelsIn(green, g.plotLeft, below, right, g.plotHeight), 0);
    w->hideSpectrumItem()->trigger();  // the active one, slot 3
    EXPECT_TRUE(w->spectra().slot(3).hidden);
    EXPECT_EQ(pixelsIn(green, g.plotLeft, below, right, g.plotHeight), 0);
    EXPECT_EQ(w->spectrumItem(3)->text(), " 3)cd6_mre.ASC (hidden)");
    EXPECT_EQ(w->hideSpectrumItem()->text(), "S&how spectrum");
    w->hideSpectrumItem()->trigger();
    EXPECT_GT(pixelsIn(green, g.plotLeft, below, right, g.plotHeight), 0);
}

TEST_F(SpectraWindow, TheLegendsMenuHidesAndRemovesItsSpectrum) {
    QTest::mouseClick(&w->plot(), Qt::RightButton, {}, legendPoint(2));
    auto* menu = w->findChild<QMenu*>("legendMenu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);               // Make active, Hide, Rename, Remove
    EXPECT_EQ(w->spectra().analysedSlot(), 3);  // a right click chooses nothing
    actions[1]->trigger();                      // &Hide
    EXPECT_TRUE(w->spectra().slot(2).hidden);
    menu->close();
    QApplication::processEvents();

    w->legendMenu(2)->actions()[3]->trigger();  // &Remove
    EXPECT_EQ(w->spectra().count(), 2);
    EXPECT_EQ(w->spectrumItem(2)->text(), " 2)cd6_mre.ASC");
    EXPECT_FALSE(w->spectrumItem(3)->isVisible());
    EXPECT_EQ(w->plotWindow().geometry().legend.size(), 2u);
}

TEST_F(SpectraWindow, TheMenuIsOffWhileAProgramRuns) {
    w->menus().programRunning = true;
    w->syncMenus();
    EXPECT_FALSE(w->spectraMenu()->menuAction()->isEnabled());
    QTest::mouseClick(&w->plot(), Qt::LeftButton, {}, legendPoint(1));
    EXPECT_EQ(w->spectra().analysedSlot(), 3);
    w->menus().programRunning = false;
}

}  // namespace
}  // namespace ellipton
