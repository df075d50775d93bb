// The Fit menu in the main window: "&Least square fit" opens FIT.VAL in the
// results editor, which prints it to a PDF file where no printer exists.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <filesystem>

#include "spectra/loader.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

TEST(MainWindowFitMenu, LeastSquaresOpensTheResultsEditorAndPrints) {
    testing::TempDir dir;
    fs::copy_file(std::string(ELLIPTON_SOURCE_DIR) + "/data/DATA.CD", dir.path() / "DATA.CD");
    MainWindow w(dir.str());
    for (const FitMenuItem& item : FitMenuItems)
        EXPECT_EQ(w.fitItem(item.command)->text().toStdString(), item.caption);

    const std::string spectrum =
        dir.write("my data/cona.ELP", ReadFile(testing::Fixture("cona.ELP")));
    AddRecentFile(w.menus(), spectrum);
    w.syncMenus();
    w.recentItems()[0]->trigger();  // loads it as File > Open does
    ASSERT_EQ(w.spectra().count(), 1);

    w.fitItem(FitCommand::LeastSquares)->trigger();
    // In the user's data folder (the test mode's), not in the program folder.
    const std::string fitValPath = w.fitDispatcher().fitValPath();
    EXPECT_EQ(
        fitValPath.rfind(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(), 0),
        0u);
    EXPECT_FALSE(fs::exists(dir.path() / "FIT.VAL"));
    const std::string fitVal = ReadFile(fitValPath);
    ASSERT_FALSE(fitVal.empty());
    EXPECT_NE(fitVal.find(" File: " + spectrum + "\n"), std::string::npos);
    ResultWindow& editor = w.frmeditorres();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle().toStdString(), "Ellipton Editor: " + fitValPath);
    EXPECT_EQ(editor.textBox()->toPlainText().toStdString(), fitVal.substr(0, fitVal.size() - 1));

    const std::string pdf = dir.str() + "/fit.pdf";
    w.printer().setPdfOutput(pdf);
    editor.item(EditorCommand::Print)->trigger();
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    w.printer().setPdfOutput("");
}

}  // namespace
}  // namespace ellipton
