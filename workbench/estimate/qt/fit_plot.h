// The measured spectrum with each method's rebuilt spectrum, and the residuals
// (measured - rebuilt) of the highlighted method in a panel below, drawn by the
// figure renderer at the widget's size.
#pragma once

#include <QWidget>
#include <vector>

#include "workbench/estimate/method_table.h"
#include "workbench/figure/figure_layout.h"

namespace ellipton::estimate {

class FitPlot : public QWidget {
    Q_OBJECT
  public:
    explicit FitPlot(QWidget* parent = nullptr);

    void setComparison(MethodComparison comparison);
    // The row drawn in colour with its residuals; -1 or a row without a rebuilt spectrum: none.
    void setHighlighted(int row);
    int highlighted() const { return highlighted_; }

    // What is drawn, for a figure file.
    std::vector<figure::FigurePanel> panels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    MethodComparison comparison_;
    int highlighted_ = -1;
};

}  // namespace ellipton::estimate
