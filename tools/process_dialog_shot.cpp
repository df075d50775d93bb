// Takes the manual's picture of the Process dialog (docs/manual/images/
// process-dialog.png): the fixture scans of tests/fixtures/processing, three
// sample scans less three buffer scans, zeroed and smoothed, drawn by the real
// dialog and grabbed as the user sees it. Run under a display (xvfb-run):
//   process_dialog_shot SOURCE_DIR OUTPUT.png
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <sstream>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/processing/qt/process_dialog.h"

using namespace ellipton;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: process_dialog_shot SOURCE_DIR OUTPUT.png\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/tests/fixtures/processing/";
    ProcessSession session(dir + "lysozyme.d01", &Read);
    QtUi ui(nullptr);
    ProcessDialog dialog(session, ui);
    for (const char* f : {"lysozyme.d02", "lysozyme.d03"}) {
        session.addRepeat(dir + f);
        dialog.findChild<QListWidget*>("repeatFiles")->addItem(f);
    }
    for (const char* f : {"buffer.d01", "buffer.d02", "buffer.d03"}) {
        session.addBaseline(dir + f);
        dialog.findChild<QListWidget*>("baselineFiles")->addItem(f);
    }
    dialog.findChild<QLineEdit*>("concMgMl")->setText("1");
    dialog.findChild<QLineEdit*>("mrw")->setText("100");
    dialog.findChild<QSpinBox*>("zeroLo")->setValue(199);
    dialog.findChild<QCheckBox*>("zeroOn")->setChecked(true);
    dialog.findChild<QSpinBox*>("smoothWindow")->setValue(5);
    dialog.findChild<QCheckBox*>("smoothOn")->setChecked(true);
    dialog.resize(1100, 720);
    dialog.show();
    QTimer::singleShot(300, [&] {
        const bool ok = dialog.grab().save(QString::fromLocal8Bit(argv[2]));
        std::cout << (ok ? "wrote " : "could not write ") << argv[2] << "\n";
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
