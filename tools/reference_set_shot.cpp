// Takes the manual's pictures of the reference sets: the main window with
// Fit > Reference set open and the soluble + membrane set chosen, its status
// bar naming it (reference-set-menu.png), and the result of tornal3 on that
// set in the results editor, whose first lines name the set (reference-set-
// result.png). The real windows are drawn and grabbed as the user sees them.
// Run under a display (xvfb-run) on a built program folder:
//   reference_set_shot PROGRAM_DIR SPECTRUM MENU.png RESULT.png
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "workbench/mainwindow/qt/main_window.h"
#include "workbench/results/qt/result_window.h"

using namespace ellipton;

namespace {

// The window with the menus open over it, where they stand on the screen.
QPixmap WithMenus(QWidget& window, const std::vector<QMenu*>& menus) {
    QRect area = window.frameGeometry();
    for (QMenu* m : menus) area = area.united(m->geometry());
    QPixmap shot(area.size());
    shot.fill(Qt::white);
    QPainter painter(&shot);
    painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
    for (QMenu* m : menus) painter.drawPixmap(m->geometry().topLeft() - area.topLeft(), m->grab());
    return shot;
}

bool Save(const QPixmap& shot, const char* path) {
    const bool ok = shot.save(QString::fromLocal8Bit(path));
    std::cout << (ok ? "wrote " : "could not write ") << path << "\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: reference_set_shot PROGRAM_DIR SPECTRUM MENU.png RESULT.png\n";
        return 2;
    }
    // The result copy goes beside the spectrum: a copy of it in a folder of its
    // own, emptied first (a result of an earlier run there is not replaced).
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "ellipton-reference-set-shot";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path spectrum = folder / std::filesystem::path(argv[2]).filename();
    std::filesystem::copy_file(argv[2], spectrum,
                               std::filesystem::copy_options::overwrite_existing);
    QApplication app(argc, argv);
    MainWindow window(argv[1]);
    window.resize(900, 560);
    window.move(20, 20);
    window.show();
    window.openDroppedFiles({spectrum.string()});
    window.referenceSetItem(refsets::SetKind::SolubleAndMembrane)->trigger();

    int status = 0;
    QTimer::singleShot(300, [&] {
        QMenu* fit = window.fitMenu();
        fit->popup(window.mapToGlobal(QPoint(120, window.menuBar()->height())));
        QMenu* sets = window.findChild<QMenu*>("referenceSetMenu");
        fit->setActiveAction(sets->menuAction());
        QTimer::singleShot(300, [&, fit, sets] {
            sets->popup(fit->geometry().topRight() +
                        QPoint(0, fit->actionGeometry(sets->menuAction()).top()));
            QTimer::singleShot(300, [&, fit, sets] {
                if (!Save(WithMenus(window, {fit, sets}), argv[3])) status = 1;
                sets->hide();
                fit->hide();
                window.fitItem(FitCommand::Tornal3)->trigger();
                QTimer::singleShot(500, [&] {
                    ResultWindow& result = window.frmeditorres();
                    result.resize(820, 520);
                    QTimer::singleShot(300, [&] {
                        if (!Save(result.grab(), argv[4])) status = 1;
                        app.exit(status);
                    });
                });
            });
        });
    });
    return app.exec();
}
