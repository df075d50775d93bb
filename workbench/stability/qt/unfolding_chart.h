// The Unfolding window's figure: the signal against temperature or
// denaturant with the fitted curve and the two baselines, the residuals below
// it, and the fraction unfolded at the bottom. The same drawing goes on the
// screen and into the exported PNG, SVG or PDF.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "workbench/stability/two_state_fit.h"

class QPainter;

namespace ellipton {

struct ChartContent {
    std::vector<UnfoldingCurve> curves;
    std::optional<TwoStateFit> fit;
    std::string xTitle, yTitle, caption;
};

// Draws the three panels into rect.
void DrawUnfoldingChart(QPainter& painter, const QRectF& rect, const ChartContent& content);

class UnfoldingChart : public QWidget {
    Q_OBJECT
  public:
    explicit UnfoldingChart(QWidget* parent = nullptr);
    void setContent(ChartContent content);
    const ChartContent& content() const { return content_; }
    QSize sizeHint() const override { return {760, 620}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    ChartContent content_;
};

}  // namespace ellipton
