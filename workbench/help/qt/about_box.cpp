// The About box window.
#include "workbench/help/qt/about_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

AboutBox::AboutBox(std::function<void()> showMainWindow, QWidget* parent)
    : QDialog(parent), ui_(this), model_(ui_, *this), showMainWindow_(std::move(showMainWindow)) {
    setObjectName("aboutBox");
    setWindowTitle(AboutBoxModel::Caption);
    model_.load();

    // Comic Sans MS where the desktop has it. Without it the desktop's own face is
    // used: a substitute found by the font matcher may be a script or symbol font.
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(AboutBoxModel::FontName)) font.setFamily(AboutBoxModel::FontName);
    font.setPointSize(10);
    setFont(font);
    QFont titleFont = font;
    titleFont.setPointSize(24);
    titleFont.setBold(true);

    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(FromUtf8(model_.titleLabel), this);
    title_->setObjectName("titleLabel");
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    for (const char* text : {AboutBoxModel::PurposeLabel, AboutBoxModel::AuthorLabel,
                             AboutBoxModel::InstitutionLabel, AboutBoxModel::CreditsHintLabel}) {
        auto* label = new QLabel(FromUtf8(text), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addSpacing(12);
    releaseButton_ = new QPushButton(FromUtf8(model_.releaseCaption), this);
    releaseButton_->setObjectName("releaseNotesButton");
    releaseButton_->setAutoDefault(false);
    okButton_ = new QPushButton(AboutBoxModel::OkCaption, this);
    okButton_->setObjectName("okButton");
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(releaseButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, [this] { model_.acknowledge(); });
    connect(releaseButton_, &QPushButton::clicked, this, [this] { model_.showCredits(); });

    adjustSize();
    setFixedSize(sizeHint());
    CenterOnScreen(this);
}

void AboutBox::unloadAbout() {
    done(QDialog::Accepted);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        model_.acknowledge();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::showMainWindow() {
    if (showMainWindow_) showMainWindow_();
}

}  // namespace ellipton
