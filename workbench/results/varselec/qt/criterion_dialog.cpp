// The criterion window.
#include "workbench/results/varselec/qt/criterion_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

CriterionDialog::CriterionDialog(CriterionForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("criterionDialog");
    setWindowTitle(CriterionForm::Caption);
    minimumLabel_ = new QLabel(this);
    minimumLabel_->setObjectName("minimumLabel");
    maximumLabel_ = new QLabel(this);
    maximumLabel_->setObjectName("maximumLabel");
    minimumBar_ = new QScrollBar(Qt::Horizontal, this);
    minimumBar_->setObjectName("minimumSlider");
    minimumBar_->setRange(CriterionForm::MinLow, CriterionForm::MinHigh);
    minimumBar_->setValue(form_.minimumBar);
    maximumBar_ = new QScrollBar(Qt::Horizontal, this);
    maximumBar_->setObjectName("maximumSlider");
    maximumBar_->setRange(CriterionForm::MaxLow, CriterionForm::MaxHigh);
    maximumBar_->setValue(form_.maximumBar);
    minimumText_ = new QLineEdit(FromUtf8(form_.minimumText), this);
    minimumText_->setObjectName("minimumField");
    maximumText_ = new QLineEdit(FromUtf8(form_.maximumText), this);
    maximumText_->setObjectName("maximumField");
    for (QScrollBar* bar : {minimumBar_, maximumBar_}) bar->setMinimumWidth(260);

    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cancelButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(minimumLabel_, 0, 0, 1, 2);
    grid->addWidget(minimumBar_, 1, 0);
    grid->addWidget(minimumText_, 1, 1);
    grid->addWidget(maximumLabel_, 2, 0, 1, 2);
    grid->addWidget(maximumBar_, 3, 0);
    grid->addWidget(maximumText_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    showLabels();

    connect(minimumBar_, &QScrollBar::valueChanged, this, [this](int v) {
        form_.minimumScrolled(v);
        minimumText_->setText(FromUtf8(form_.minimumText));
        showLabels();
    });
    connect(maximumBar_, &QScrollBar::valueChanged, this, [this](int v) {
        form_.maximumScrolled(v);
        maximumText_->setText(FromUtf8(form_.maximumText));
        showLabels();
    });
    connect(minimumText_, &QLineEdit::textEdited, this, [this](const QString& t) {
        form_.minimumText = ToUtf8(t);
        form_.minimumEdited();
        showLabels();
    });
    connect(maximumText_, &QLineEdit::textEdited, this, [this](const QString& t) {
        form_.maximumText = ToUtf8(t);
        form_.maximumEdited();
        showLabels();
    });
    // The close box rejects the window, as "&Cancel" does.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    CenterOnScreen(this);
}

void CriterionDialog::showLabels() {
    minimumLabel_->setText(FromUtf8(form_.minimumLabel));
    maximumLabel_->setText(FromUtf8(form_.maximumLabel));
}

}  // namespace ellipton
