// Takes the manual's picture of the best-estimate window (docs/manual/images/
// best-estimate.png): the main window of the program folder opens a spectrum
// and runs Fit > Best estimate as a user does; the window that opens is
// grabbed as the user sees it, with the method named in the table chosen.
// Run under a display (xvfb-run):
//   best_estimate_shot PROGRAM_DIR SPECTRUM.ELP OUTPUT.png [METHOD]
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <iostream>

#include "workbench/estimate/qt/best_estimate_window.h"
#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/state/helpers.h"

using namespace ellipton;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: best_estimate_shot PROGRAM_DIR SPECTRUM.ELP OUTPUT.png [METHOD]\n";
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[3]);
    const QString method = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString("best");
    MainWindow w{argv[1]};
    AddRecentFile(w.menus(), argv[2]);
    w.syncMenus();
    w.recentItems()[0]->trigger();
    QObject::connect(&w, &MainWindow::bestEstimateShown, [&](QWidget* shown) {
        auto* window = static_cast<estimate::BestEstimateWindow*>(shown);
        const QTableWidget& table = window->table();
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.item(r, 0)->text() == method) window->highlight(r);
        QTimer::singleShot(500, [window, output, &app] {
            const bool ok = window->grab().save(output);
            std::cout << (ok ? "wrote " : "could not write ") << output.toStdString() << "\n";
            app.exit(ok ? 0 : 1);
        });
    });
    w.bestEstimateItem()->trigger();
    return app.exec();
}
