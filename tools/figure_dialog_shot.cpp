// Takes the manual's picture of the Figure dialog (docs/manual/images/
// figure-dialog.png) as File > Export figure shows it on a zoomed plot. Run
// under a display (xvfb-run):
//   figure_dialog_shot OUTPUT.png
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <iostream>

#include "workbench/figure/qt/figure_dialog.h"

using namespace ellipton;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: figure_dialog_shot OUTPUT.png\n";
        return 2;
    }
    figure::FigureDialog dialog(figure::FigureChoices{}, figure::AxisRange{190, 240}, nullptr);
    dialog.setWindowTitle("Figure");
    dialog.show();
    QTimer::singleShot(300, [&] {
        const bool ok = dialog.grab().save(QString::fromLocal8Bit(argv[1]));
        std::cout << (ok ? "wrote " : "could not write ") << argv[1] << "\n";
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
