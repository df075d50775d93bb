// The fit figure on the screen.
#include "workbench/estimate/qt/fit_plot.h"

#include <QPainter>

#include "workbench/estimate/fit_figure.h"
#include "workbench/figure/qt/figure_painter.h"

namespace ellipton::estimate {

namespace {

// Screen pixels per point of the figure: its 7-point labels read at about 10 pixels.
constexpr double PixelsPerPoint = 1.5;

}  // namespace

FitPlot::FitPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("fitPlot");
    setMinimumSize(420, 320);
}

void FitPlot::setComparison(MethodComparison comparison) {
    comparison_ = std::move(comparison);
    update();
}

void FitPlot::setHighlighted(int row) {
    highlighted_ = row;
    update();
}

std::vector<figure::FigurePanel> FitPlot::panels() const {
    return FitFigurePanels(comparison_.sample, comparison_.rows, highlighted_);
}

void FitPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    figure::FigureStyle style;
    style.widthCm = width() / PixelsPerPoint / 72 * 2.54;
    style.heightCm = height() / PixelsPerPoint / 72 * 2.54;
    try {
        figure::PaintStackedFigure(
            p, figure::LayOutStacked(panels(), style, figure::QtTextMetrics(style.fontFamily)),
            PixelsPerPoint);
    } catch (const figure::FigureError& e) {
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(e.what()));
    }
}

}  // namespace ellipton::estimate
