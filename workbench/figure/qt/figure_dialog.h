// The dialog of File > Export figure and File > Print > Figure: column width,
// resolution, unit, wavelength range and legend numbering.
#pragma once

#include <QDialog>
#include <optional>

#include "workbench/figure/figure_choices.h"

class QComboBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ellipton::figure {

class FigureDialog : public QDialog {
    Q_OBJECT
  public:
    // zoomed: the range the zoomed plot shows, offered as a choice; nothing
    // when the plot is not zoomed.
    FigureDialog(const FigureChoices& start, std::optional<AxisRange> zoomed, QWidget* parent);
    FigureChoices choices() const;
    // The choices made; nothing on Cancel.
    static std::optional<FigureChoices> ask(const FigureChoices& start,
                                            std::optional<AxisRange> zoomed, QWidget* parent);

  private:
    QComboBox* width_;
    QComboBox* dpi_;
    QComboBox* unit_;
    QRadioButton* whole_;
    QRadioButton* zoomed_;
    QRadioButton* typed_;
    QLineEdit* range_;
    QCheckBox* slotNumbers_;
};

}  // namespace ellipton::figure
