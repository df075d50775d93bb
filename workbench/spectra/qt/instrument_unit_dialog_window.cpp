#include "workbench/spectra/qt/instrument_unit_dialog_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

namespace {

QLineEdit* Box(const std::string& text, const char* name, QWidget* parent) {
    auto* box = new QLineEdit(FromUtf8(text), parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

InstrumentUnitDialogWindow::InstrumentUnitDialogWindow(InstrumentUnitDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("instrumentUnitDialog");
    setWindowTitle(InstrumentUnitDialog::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(FromUtf8(model_.introduction()), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    unit_ = new QComboBox(this);
    unit_->setObjectName("unitChoice");
    unit_->addItem(InstrumentUnitDialog::ChooseUnit);
    for (CdUnit u : InstrumentUnitDialog::Units)
        unit_->addItem(FromUtf8(std::string(CdUnitName(u))));
    unit_->setCurrentIndex(model_.unitIndex);
    form->addRow(InstrumentUnitDialog::UnitLabel, unit_);
    path_ = Box(model_.pathText, "path", this);
    form->addRow(InstrumentUnitDialog::PathLabel, path_);
    mgMl_ = new QRadioButton(InstrumentUnitDialog::MgMlChoice, this);
    mgMl_->setObjectName("mgMl");
    form->addRow(mgMl_);
    conc_ = Box(model_.concText, "conc", this);
    form->addRow(InstrumentUnitDialog::ConcLabel, conc_);
    mrw_ = Box(model_.mrwText, "mrw", this);
    form->addRow(InstrumentUnitDialog::MrwLabel, mrw_);
    molar_ = new QRadioButton(InstrumentUnitDialog::MolarChoice, this);
    molar_->setObjectName("molar");
    form->addRow(molar_);
    molarConc_ = Box(model_.molarText, "molarConc", this);
    form->addRow(InstrumentUnitDialog::MolarLabel, molarConc_);
    (model_.concentrationInMgMl ? mgMl_ : molar_)->setChecked(true);
    layout->addLayout(form);

    missing_ = new QLabel(this);
    missing_->setObjectName("missing");
    layout->addWidget(missing_);

    auto* buttons = new QHBoxLayout;
    auto* validButton = new QPushButton(InstrumentUnitDialog::ValidCaption, this);
    validButton->setObjectName("okButton");
    validButton->setDefault(true);
    auto* cancelButton = new QPushButton(InstrumentUnitDialog::CancelCaption, this);
    cancelButton->setObjectName("cancelButton");
    buttons->addStretch();
    buttons->addWidget(validButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(unit_, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
    connect(mgMl_, &QRadioButton::toggled, this, [this] { updateEnabled(); });
    connect(validButton, &QPushButton::clicked, this, &InstrumentUnitDialogWindow::valid);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    updateEnabled();
    adjustSize();
    CenterOnScreen(this);
}

void InstrumentUnitDialogWindow::takeBoxes() {
    model_.unitIndex = unit_->currentIndex();
    model_.pathText = ToUtf8(path_->text());
    model_.concText = ToUtf8(conc_->text());
    model_.mrwText = ToUtf8(mrw_->text());
    model_.molarText = ToUtf8(molarConc_->text());
    model_.concentrationInMgMl = mgMl_->isChecked();
}

// The sample boxes are only open when the chosen unit needs them.
void InstrumentUnitDialogWindow::updateEnabled() {
    takeBoxes();
    const bool sample = model_.sampleNeeded();
    for (QWidget* w : {static_cast<QWidget*>(path_), static_cast<QWidget*>(mgMl_),
                       static_cast<QWidget*>(molar_)})
        w->setEnabled(sample);
    conc_->setEnabled(sample && model_.concentrationInMgMl);
    mrw_->setEnabled(sample && model_.concentrationInMgMl);
    molarConc_->setEnabled(sample && !model_.concentrationInMgMl);
}

void InstrumentUnitDialogWindow::valid() {
    takeBoxes();
    auto result = model_.valid();
    if (auto* missing = std::get_if<std::string>(&result)) {
        missing_->setText(FromUtf8(*missing));
        return;
    }
    accept();
}

}  // namespace ellipton
