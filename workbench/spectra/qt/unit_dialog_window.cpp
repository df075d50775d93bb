// The unit dialog window.
#include "workbench/spectra/qt/unit_dialog_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

UnitDialogWindow::UnitDialogWindow(UnitDialog& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("unitDialog");
    setWindowTitle(UnitDialog::Caption);
    auto* grid = new QGridLayout(this);
    concentration_ = new QLineEdit(FromUtf8(form_.concentrationText), this);
    concentration_->setObjectName("concentrationField");
    cellWidth_ = new QLineEdit(FromUtf8(form_.cellWidthText), this);
    cellWidth_->setObjectName("cellWidthField");
    grid->addWidget(new QLabel(UnitDialog::ConcentrationLabel, this), 0, 0);
    grid->addWidget(concentration_, 0, 1);
    grid->addWidget(new QLabel(UnitDialog::CellWidthLabel, this), 1, 0);
    grid->addWidget(cellWidth_, 1, 1);
    auto* buttons = new QHBoxLayout;
    auto* validButton = new QPushButton(UnitDialog::ValidCaption, this);
    validButton->setObjectName("okButton");
    validButton->setDefault(true);
    auto* cancelButton = new QPushButton(UnitDialog::CancelCaption, this);
    cancelButton->setObjectName("cancelButton");
    buttons->addStretch();
    buttons->addWidget(validButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(validButton, &QPushButton::clicked, this, &UnitDialogWindow::valid);
    connect(cancelButton, &QPushButton::clicked, this, &UnitDialogWindow::reject);
    adjustSize();
    CenterOnScreen(this);
}

void UnitDialogWindow::valid() {
    form_.concentrationText = ToUtf8(concentration_->text());
    form_.cellWidthText = ToUtf8(cellWidth_->text());
    if (form_.valid()) accept();
}

std::optional<UnitParameters> QtUnitDialogView::ask(const UnitParameters& fromHeader) {
    UnitDialog form(fromHeader);
    return unitWindow_.ask(form);
}

std::optional<ConversionChoice> QtUnitDialogView::askInstrumentUnit(const UnitQuestion& question) {
    InstrumentUnitDialog form(question);
    return instrumentWindow_.ask(form);
}

}  // namespace ellipton
