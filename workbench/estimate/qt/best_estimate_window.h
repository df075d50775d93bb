// Fit > Best estimate: every method's answer for the active spectrum in one
// table (the best estimate first, with its uncertainty), each method's NRMSD
// and flags, the warnings, and the measured spectrum with the rebuilt ones and
// the residuals of the method chosen in the table; copy as text, export as CSV
// and as a figure (PNG, SVG or PDF).
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "workbench/estimate/method_table.h"
#include "workbench/figure/figure_layout.h"

class QLabel;
class QTableWidget;

namespace ellipton::estimate {

class FitPlot;

// The exported figure: a journal column wide, tall enough for the fit and its residuals.
figure::FigureStyle FitFigureStyle();

class BestEstimateWindow : public QWidget {
    Q_OBJECT
  public:
    // comparison.rows: the best estimate's row first, then the other methods'.
    BestEstimateWindow(const QString& spectrumLabel, MethodComparison comparison,
                       QWidget* parent = nullptr);

    const QTableWidget& table() const { return *table_; }
    const FitPlot& plot() const { return *plot_; }
    QString headline() const;
    // Chooses the method whose rebuilt spectrum and residuals are highlighted.
    void highlight(int row);

    void copyAsText() const;
    // The reason in the user's words when the file cannot be written.
    std::optional<std::string> exportCsv(const std::string& path) const;
    std::optional<std::string> exportFigure(const std::string& path) const;

  private:
    void askAndExportCsv();
    void askAndExportFigure();

    std::vector<MethodRow> rows_;
    std::string referenceSet_;  // named in the copied and exported tables
    QLabel* headline_;
    QLabel* warnings_;
    QTableWidget* table_;
    FitPlot* plot_;
};

}  // namespace ellipton::estimate
