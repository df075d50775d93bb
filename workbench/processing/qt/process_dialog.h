// The Process dialog (Spectra > Process): baseline and repeat files, zero
// range, smoothing, HT cut-off, scale and concentration for the active
// spectrum's raw scans, with a live preview; "&Accept" gives the processed
// spectrum for a new slot, the raw one staying where it is.
#pragma once

#include <QDialog>
#include <optional>

#include "workbench/platform/ui.h"
#include "workbench/processing/process_session.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace ellipton {

class ProcessPreview;

class ProcessDialog : public QDialog {
    Q_OBJECT
  public:
    ProcessDialog(ProcessSession& session, Ui& ui, QWidget* parent = nullptr);

    // The processed spectrum once the dialog was accepted.
    const std::optional<Spectrum>& processed() const { return processed_; }
    // Keeps the processed spectrum, or says why it cannot be made and stays open.
    void accept() override;

  private:
    QWidget* buildFiles();
    QWidget* buildSteps();
    QWidget* buildConcentration();
    void addFile(bool baseline);
    void removeFile(bool baseline);
    void calculateConcentration();
    // Reads the controls into the session and redraws the preview and the log.
    void refresh();

    ProcessSession& session_;
    Ui& ui_;
    std::optional<Spectrum> processed_;

    QListWidget *repeats_, *baselines_;
    QCheckBox *zeroOn_, *smoothOn_, *htOn_, *scaleOn_;
    QSpinBox *zeroLo_, *zeroHi_, *window_, *order_;
    QDoubleSpinBox *htLimit_, *scale_;
    QLineEdit *path_, *conc_, *mrw_;
    QComboBox* method_;
    QLineEdit *absorbance_, *a280_, *sequence_, *coefficient_, *weight_;
    QLabel *concResult_, *error_;
    ProcessPreview* preview_;
    QPlainTextEdit* log_;
};

}  // namespace ellipton
