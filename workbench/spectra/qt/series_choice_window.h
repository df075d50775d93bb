// The window of the series choice: the members of a series as a list of boxes
// to tick, over SeriesChoiceDialog.
#pragma once

#include <QDialog>

#include "workbench/platform/qt/modal_dialog_view.h"
#include "workbench/spectra/series_choice.h"

class QLabel;
class QListWidget;

namespace ellipton {

class SeriesChoiceWindow : public QDialog {
    Q_OBJECT
  public:
    SeriesChoiceWindow(SeriesChoiceDialog& form, QWidget* parent);

    QListWidget* members() const { return list_; }

  private:
    void showChoice();
    void takeChoice();
    void load();

    SeriesChoiceDialog& form_;
    QListWidget* list_;
    QLabel* problem_;
};

using QtSeriesChoiceView = ModalDialogView<SeriesChoiceWindow, SeriesChoiceDialog>;

}  // namespace ellipton
