// The Unfolding window: a melt or titration (a series of spectra, or curves
// measured at one wavelength) fitted by the two-state model, with the model,
// the wavelength or range and the curve chosen here; the figure, the
// parameter table with standard errors and the note; export of the figure
// and of a CSV of data, fit and parameters.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "workbench/stability/spectral_svd.h"
#include "workbench/stability/unfolding_source.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace ellipton {

class UnfoldingChart;

class UnfoldingWindow : public QWidget {
    Q_OBJECT
  public:
    explicit UnfoldingWindow(QWidget* parent = nullptr);

    // Reads the file and fits it; the reason in the user's words when it
    // holds nothing to fit (the window then keeps what it showed).
    std::optional<std::string> openFile(const std::string& path);

    // The figure as PNG, SVG or PDF by the name's extension, and the CSV;
    // the reason when it cannot be written.
    std::optional<std::string> exportFigure(const std::string& path, int widthPx = 1600,
                                            int heightPx = 1300);
    std::optional<std::string> exportCsv(const std::string& path);

    const std::optional<TwoStateFit>& fit() const { return fit_; }
    const std::optional<SpectralSvd>& svd() const { return svd_; }
    QString noteText() const;

  private:
    void buildControls();
    void sourceChanged();
    void refit();
    void showParameters();
    TwoStateModel model() const;
    std::vector<UnfoldingCurve> chosenCurves(std::string* place, std::string* wavelength) const;
    void askExportFigure();
    void askExportCsv();

    std::string path_;
    std::optional<UnfoldingSource> source_;
    std::optional<TwoStateFit> fit_;
    std::optional<SpectralSvd> svd_;
    std::vector<UnfoldingCurve> curves_;
    std::string place_, wavelength_;
    bool updating_ = false;

    QComboBox* modelChoice_;
    QDoubleSpinBox* dcp_;
    QDoubleSpinBox* temperature_;
    QComboBox* curveChoice_;
    QSpinBox* wavelengthValue_;
    QCheckBox* globalRange_;
    QSpinBox* rangeLow_;
    QSpinBox* rangeHigh_;
    UnfoldingChart* chart_;
    QTableWidget* parameters_;
    QLabel* note_;
};

}  // namespace ellipton
