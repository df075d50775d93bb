// The main window keeps its settings between runs: a colour, the line width,
// an analysis setting and the reference set changed in one window are there in
// the next one made on the same store; a damaged store starts the window at the defaults; Restore
// defaults puts them all back. Each test keeps its settings in a file of its
// own, never in the user's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/mainwindow/qt/settings_store.h"
#include "workbench/plot/qt/plot_view.h"

namespace ellipton {
namespace {

struct KeptWindow {
    testing::TempDir dir;
    KeptWindow() {
        dir.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
        // The tables of the soluble + membrane set.
        for (const char* table : {refsets::SolubleSpectraFile, refsets::SolubleFractionsFile,
                                  refsets::MembraneSpectraFile, refsets::MembraneFractionsFile})
            dir.write(table, testing::ReadFile(std::string(ELLIPTON_PROGRAM_DIR) + "/" + table));
    }
    QString storePath() const { return QString::fromStdString(dir.str() + "/ellipton.conf"); }
    std::unique_ptr<QSettings> store() const {
        return std::make_unique<QSettings>(storePath(), QSettings::IniFormat);
    }
    // A main window as a new run makes it, on this test's store.
    std::unique_ptr<MainWindow> start() const {
        auto w = std::make_unique<MainWindow>(dir.str());
        w->keepSettingsIn(store());
        return w;
    }
};

TEST(MainWindowSettings, ChangesSurviveARestart) {
    KeptWindow k;
    {
        auto w = k.start();
        EXPECT_EQ(w->spectra().colour(3), DefaultCurveColors[2]);
        w->spectra().setColour(3, Rgb(12, 34, 56));
        w->analysisChoices().tornal2.iterations = 25;
        w->themeItem(PlotTheme::Light)->trigger();
        w->plotWindow().appearance().backColor = Rgb(250, 250, 240);  // after the theme's
        w->settingsItem(1)->menu()->actions().at(2)->trigger();       // Linewidth 3
        w->ui().setLastFolder(k.dir.str());
        EXPECT_TRUE(w->referenceSetItem(refsets::SetKind::Soluble)->isChecked());
        w->referenceSetItem(refsets::SetKind::SolubleAndMembrane)->trigger();
        w->saveSettings();
    }
    auto w = k.start();
    EXPECT_TRUE(w->referenceSetItem(refsets::SetKind::SolubleAndMembrane)->isChecked());
    EXPECT_FALSE(w->referenceSetItem(refsets::SetKind::Soluble)->isChecked());
    EXPECT_EQ(w->referenceSetStatus()->text(), "Reference set: Soluble + membrane, 106 proteins");
    EXPECT_EQ(w->spectra().colour(3), Rgb(12, 34, 56));
    EXPECT_EQ(w->plotWindow().appearance().theme, PlotTheme::Light);
    EXPECT_TRUE(w->themeItem(PlotTheme::Light)->isChecked());
    EXPECT_EQ(w->plotWindow().appearance().backColor, Rgb(250, 250, 240));
    EXPECT_EQ(w->plotWindow().appearance().lineWidth, 3);
    EXPECT_EQ(w->analysisChoices().tornal2.iterations, 25);
    EXPECT_EQ(w->ui().lastFolder(), k.dir.str());
}

// The window used to start black whatever theme was kept, until a spectrum
// was drawn.
TEST(MainWindowSettings, TheEmptyWindowStartsInTheKeptTheme) {
    KeptWindow k;
    k.start()->themeItem(PlotTheme::Light)->trigger();
    auto w = k.start();
    w->plot().canvas().resize(300, 200);
    EXPECT_EQ(w->plot().canvas().image().pixelColor(150, 100), QColor(Qt::white));
    w->themeItem(PlotTheme::Dark)->trigger();
    EXPECT_EQ(w->plot().canvas().image().pixelColor(150, 100), QColor(Qt::black));
}

TEST(MainWindowSettings, DamagedStoreStartsAtTheDefaults) {
    KeptWindow k;
    k.dir.write("ellipton.conf",
                "[plot]\nlineWidth=99\nbackColor=@Variant(\\0\\0\\0\\x7f)\n[curves]\ncolour3=blue\n"
                "[window]\ngeometry=not base64 at all\n\x01\x02garbage\n");
    auto w = k.start();
    EXPECT_EQ(w->plotWindow().appearance().lineWidth, 1);
    EXPECT_EQ(w->plotWindow().appearance().backColor, Rgb(0, 0, 0));
    EXPECT_EQ(w->spectra().colour(3), DefaultCurveColors[2]);
    EXPECT_EQ(w->size(), MainWindow::DefaultSize);
    // The damaged file is replaced by the settings in use.
    EXPECT_EQ(ReadSettingsMap(*k.store()).at("plot/lineWidth"), "1");
}

TEST(MainWindowSettings, RestoreDefaultsAsksThenPutsEverythingBack) {
    KeptWindow k;
    auto w = k.start();
    SettingsMap defaults = ReadSettingsMap(*k.store());
    w->spectra().setColour(1, Rgb(1, 1, 1));
    w->plotWindow().appearance().lineWidth = 4;
    w->analysisChoices().tornal2.model = 2;
    w->referenceSetItem(refsets::SetKind::SolubleAndMembrane)->trigger();
    w->resize(500, 400);
    w->saveSettings();

    // No: nothing changes.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    w->restoreDefaultsItem()->trigger();
    EXPECT_EQ(w->spectra().colour(1), Rgb(1, 1, 1));

    QString asked;
    QTimer::singleShot(0, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    w->restoreDefaultsItem()->trigger();
    EXPECT_EQ(asked.toStdString(), MainWindow::RestoreDefaultsQuestion);
    EXPECT_EQ(w->spectra().colour(1), DefaultCurveColors[0]);
    EXPECT_EQ(w->plotWindow().appearance().lineWidth, 1);
    EXPECT_EQ(w->analysisChoices().tornal2.model, 1);
    EXPECT_TRUE(w->referenceSetItem(refsets::SetKind::Soluble)->isChecked());
    EXPECT_EQ(w->size(), MainWindow::DefaultSize);
    // And so they are kept: the store holds the defaults again.
    SettingsMap kept = ReadSettingsMap(*k.store());
    kept.erase("window/geometry");  // where the window stands is the desktop's
    defaults.erase("window/geometry");
    EXPECT_EQ(kept, defaults);
}

}  // namespace
}  // namespace ellipton
