// The series choice window.
#include "workbench/spectra/qt/series_choice_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

SeriesChoiceWindow::SeriesChoiceWindow(SeriesChoiceDialog& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("seriesChoice");
    setWindowTitle(SeriesChoiceDialog::Caption);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(FromUtf8(form_.heading()), this));
    list_ = new QListWidget(this);
    list_->setObjectName("members");
    for (const std::string& label : form_.labels()) {
        auto* item = new QListWidgetItem(FromUtf8(label), list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    }
    column->addWidget(list_);
    problem_ = new QLabel(this);
    problem_->setObjectName("problem");
    column->addWidget(problem_);

    auto* picks = new QHBoxLayout;
    const auto addPick = [&](const char* caption, const char* name,
                             void (SeriesChoiceDialog::*pick)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        picks->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, pick] {
            (form_.*pick)();
            showChoice();
        });
    };
    addPick(SeriesChoiceDialog::EvenlyCaption, "evenly", &SeriesChoiceDialog::chooseEvenlySpaced);
    addPick(SeriesChoiceDialog::AllCaption, "all", &SeriesChoiceDialog::chooseAll);
    addPick(SeriesChoiceDialog::NoneCaption, "none", &SeriesChoiceDialog::chooseNone);
    picks->addStretch();
    column->addLayout(picks);

    auto* buttons = new QHBoxLayout;
    auto* loadButton = new QPushButton(SeriesChoiceDialog::LoadCaption, this);
    loadButton->setObjectName("load");
    loadButton->setDefault(true);
    auto* cancelButton = new QPushButton(SeriesChoiceDialog::CancelCaption, this);
    cancelButton->setObjectName("cancel");
    buttons->addStretch();
    buttons->addWidget(loadButton);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);
    connect(loadButton, &QPushButton::clicked, this, &SeriesChoiceWindow::load);
    connect(cancelButton, &QPushButton::clicked, this, &SeriesChoiceWindow::reject);
    connect(list_, &QListWidget::itemChanged, this, [this] { takeChoice(); });
    showChoice();
    resize(sizeHint().width() + 80, 420);
    CenterOnScreen(this);
}

void SeriesChoiceWindow::showChoice() {
    const QSignalBlocker quiet(list_);
    for (int k = 0; k < list_->count(); ++k)
        list_->item(k)->setCheckState(form_.chosen[static_cast<std::size_t>(k)] ? Qt::Checked
                                                                                : Qt::Unchecked);
    const auto problem = form_.problem();
    problem_->setText(problem ? FromUtf8(*problem)
                              : QString("%1 chosen.").arg(form_.chosenCount()));
}

void SeriesChoiceWindow::takeChoice() {
    for (int k = 0; k < list_->count(); ++k)
        form_.chosen[static_cast<std::size_t>(k)] = list_->item(k)->checkState() == Qt::Checked;
    showChoice();
}

void SeriesChoiceWindow::load() {
    takeChoice();
    if (!form_.problem()) accept();
}

}  // namespace ellipton
