// The Varselec and version 2 dialog windows.
#include "workbench/analysis/programs/qt/program_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

// --- Varselec -------------------------------------------------------------------

VarselecDialog::VarselecDialog(VarselecSelection& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("varselecDialog");
    setWindowTitle(VarselecSelection::Caption);

    list_ = new QListWidget(this);
    list_->setObjectName("referenceList");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setFont(QFont("Courier New"));
    for (std::size_t i = 0; i < form_.items.size(); ++i) {
        auto* item = new QListWidgetItem(FromUtf8(form_.items[i]), list_);
        item->setSelected(form_.selected[i]);
    }
    removeCount_ = new QLineEdit(FromUtf8(form_.removeCountText), this);
    removeCount_->setObjectName("removeCountField");
    combinations_ = new QLineEdit(FromUtf8(form_.combinationsText), this);
    combinations_->setObjectName("combinationsField");
    combinations_->setReadOnly(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(VarselecSelection::RemoveLabel, this), 0, 0);
    grid->addWidget(removeCount_, 0, 1);
    grid->addWidget(new QLabel(VarselecSelection::RangeLabel, this), 0, 2);
    grid->addWidget(new QLabel(VarselecSelection::FormulaLabel, this), 1, 0);
    grid->addWidget(combinations_, 1, 1);
    grid->addWidget(new QLabel(VarselecSelection::CombinationsLabel, this), 1, 2);
    grid->addWidget(new QLabel(VarselecSelection::CountLabel, this), 2, 0, 1, 3);

    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < list_->count(); ++i)
            form_.selected[static_cast<std::size_t>(i)] = list_->item(i)->isSelected();
        form_.selectionChanged();
        combinations_->setText(FromUtf8(form_.combinationsText));
    });
    connect(removeCount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.removeCountText = ToUtf8(text);
        form_.removeCountEdited();
        if (FromUtf8(form_.removeCountText) != removeCount_->text())
            removeCount_->setText(FromUtf8(form_.removeCountText));
        combinations_->setText(FromUtf8(form_.combinationsText));
    });
    // Esc and the close box reject the dialog, as "&Cancel" does.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 560);
    CenterOnScreen(this);
}

// --- Version 2 settings ------------------------------------------------------------

Tornal2SettingsDialog::Tornal2SettingsDialog(Tornal2SettingsForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("tornal2Dialog");
    setWindowTitle(Tornal2SettingsForm::Caption);

    iterationsBar_ = new QScrollBar(Qt::Horizontal, this);
    iterationsBar_->setObjectName("iterationsSlider");
    iterationsBar_->setRange(Tornal2SettingsForm::ScrollMin, Tornal2SettingsForm::ScrollMax);
    // Left to its size hint the bar is a stub too short to drag.
    iterationsBar_->setMinimumWidth(160);
    iterationsText_ = new QLineEdit(this);
    iterationsText_->setObjectName("iterationsField");
    toleranceBar_ = new QScrollBar(Qt::Vertical, this);
    toleranceBar_->setObjectName("toleranceSlider");
    toleranceBar_->setRange(Tornal2SettingsForm::ScrollMin, Tornal2SettingsForm::ScrollMax);
    toleranceText_ = new QLineEdit(this);
    toleranceText_->setObjectName("toleranceField");
    toleranceText_->setReadOnly(true);

    auto* frame1 = new QGroupBox("Results format", this);
    frame1->setObjectName("resultFormatGroup");
    auto* f1 = new QVBoxLayout(frame1);
    const char* formats[2] = {"Summary", "Detailed"};
    for (int i = 0; i < 2; ++i) {
        formats_[i] = new QRadioButton(formats[i], frame1);
        formats_[i]->setObjectName(i == 0 ? "summaryFormat" : "detailedFormat");
        f1->addWidget(formats_[i]);
        connect(formats_[i], &QRadioButton::clicked, this,
                [this, i] { form_.chooseResultFormat(i + 1); });
    }
    auto* frame2 = new QGroupBox("Secondary structure model", this);
    frame2->setObjectName("modelGroup");
    auto* f2 = new QVBoxLayout(frame2);
    for (int i = 0; i < 4; ++i) {
        const Tornal2SettingsForm::Model& m = Tornal2SettingsForm::Models[i];
        models_[i] = new QRadioButton(m.caption, frame2);
        models_[i]->setObjectName(m.objectName);
        if (m.unavailable) {
            models_[i]->setEnabled(false);
            models_[i]->setToolTip(QString::fromUtf8(m.unavailable));
        }
        f2->addWidget(models_[i]);
        connect(models_[i], &QRadioButton::clicked, this,
                [this, i] { form_.chooseModel(Tornal2SettingsForm::Models[i].model); });
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Iteration number", this), 0, 0);
    grid->addWidget(iterationsBar_, 0, 1);
    grid->addWidget(iterationsText_, 0, 2);
    grid->addWidget(new QLabel("X =", this), 1, 0);
    grid->addWidget(toleranceBar_, 1, 1, Qt::AlignRight);
    grid->addWidget(toleranceText_, 1, 2);
    grid->addWidget(new QLabel("100-X < Total <100+X", this), 2, 0, 1, 3);
    grid->addWidget(frame1, 3, 0, 1, 3);
    grid->addWidget(frame2, 4, 0, 1, 3);

    auto* valid = new QPushButton("&Valid", this);
    valid->setObjectName("okButton");
    valid->setDefault(true);
    auto* defaults = new QPushButton("&Defaults", this);
    defaults->setObjectName("defaultsButton");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(valid);
    buttons->addWidget(defaults);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    showForm();
    connect(iterationsBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_) return;
        form_.iterationsScrolled(v);
        showForm();
    });
    connect(toleranceBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_) return;
        form_.toleranceScrolled(v);
        showForm();
    });
    connect(iterationsText_, &QLineEdit::textEdited, this, [this](const QString& t) {
        form_.iterationsText = ToUtf8(t);
        form_.iterationsEdited();
    });
    // Esc and the close box reject the dialog, as "&Cancel" does.
    connect(valid, &QPushButton::clicked, this, &QDialog::accept);
    connect(defaults, &QPushButton::clicked, this, [this] {
        form_.restoreDefaults();
        showForm();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    CenterOnScreen(this);
}

// Shows the form's values without feeding them back as user changes.
void Tornal2SettingsDialog::showForm() {
    updating_ = true;
    iterationsBar_->setValue(form_.iterationsBar);
    toleranceBar_->setValue(form_.toleranceBar);
    if (iterationsText_->text() != FromUtf8(form_.iterationsText))
        iterationsText_->setText(FromUtf8(form_.iterationsText));
    toleranceText_->setText(FromUtf8(form_.toleranceText));
    formats_[form_.resultOption == 2 ? 1 : 0]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        if (Tornal2SettingsForm::Models[i].model == form_.modelOption) models_[i]->setChecked(true);
    updating_ = false;
}

}  // namespace ellipton
