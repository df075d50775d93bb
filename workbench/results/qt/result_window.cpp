// The result editor windows and the find dialog. Text positions cross from
// the model's UTF-8 byte offsets to the text box's character positions here.
#include "workbench/results/qt/result_window.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "workbench/platform/qt/qt_convert.h"
#include "workbench/platform/qt/qt_ui.h"
#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

namespace {

// The character position in s of a byte offset into its UTF-8 form.
int CharPosition(const QString& s, std::size_t byteOffset) {
    const QByteArray utf8 = s.toUtf8();
    const auto bytes = static_cast<qsizetype>(std::min<std::size_t>(byteOffset, utf8.size()));
    return static_cast<int>(QString::fromUtf8(utf8.constData(), bytes).size());
}

// Judged by the glyphs' widths: the font's own flag is not always set.
bool IsFixedPitch(const QFont& font) {
    const QFontMetricsF m(font);
    return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('M')) &&
           m.horizontalAdvance(QLatin1Char('.')) == m.horizontalAdvance(QLatin1Char('W'));
}

std::size_t ByteOffset(const QString& s, int position) {
    return static_cast<std::size_t>(s.left(position).toUtf8().size());
}

}  // namespace

ResultWindow::ResultWindow(ResultEditor& model, QWidget* parent)
    : QMainWindow(parent, Qt::Window), model_(model) {
    setObjectName(model.kind() == EditorKind::Results ? "resultsWindow" : "textWindow");
    // A plain-text box: it lays out only the lines in view, which keeps a result of
    // hundreds of thousands of lines usable.
    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName("textEditor");
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    loader_ = std::make_unique<TextLoader>(*textBox_);
    QFont font = ToQFont(EditorFont);
    font.setFixedPitch(true);
    // Columns of the results line up only in a fixed-pitch font: where the
    // named one is missing, the system's own takes its place.
    if (!IsFixedPitch(font)) {
        const double size = font.pointSizeF();
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(size);
    }
    textBox_->setFont(font);
    setCentralWidget(textBox_);  // top-left corner, the window's inner size
    resize(760, 520);

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("fileMenu");
    editMenu_ = menuBar()->addMenu("&Edit");
    editMenu_->setObjectName("editMenu");
    const auto addItems = [this](QMenu* menu, const auto& items) {
        for (const ResultEditor::Item& item : items) {
            if (item.separatorBefore) menu->addSeparator();
            QAction* a = menu->addAction(FromUtf8(model_.captionOf(item.command)));
            a->setShortcut(QKeySequence(item.shortcut));
            const EditorCommand command = item.command;
            connect(a, &QAction::triggered, this, [this, command] { model_.run(command); });
            items_[command] = a;
        }
    };
    addItems(file, ResultEditor::FileItems);
    addItems(editMenu_, ResultEditor::EditItems);
    connect(editMenu_, &QMenu::aboutToShow, this, [this] { model_.editMenuOpening(); });
    analysis_ = menuBar()->addAction(FromUtf8(model.analysisCaption()));
    analysis_->setObjectName("analysisMenu");
    connect(analysis_, &QAction::triggered, this, [this] { model_.analyse(); });
    connect(textBox_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_) model_.textChanged();
    });

    model_.attach(*this);
    syncMenus();
}

void ResultWindow::showWindow() {
    showNormal();
    raise();
    activateWindow();
}

void ResultWindow::unloadWindow() {
    hide();
    loader_->cancel();
    settingText_ = true;
    textBox_->clear();
    settingText_ = false;
}

void ResultWindow::hideWindow() {
    hide();
}

void ResultWindow::syncMenus() {
    const EditorMenuState& m = model_.menus();
    setWindowTitle(FromUtf8(m.caption));
    items_[EditorCommand::SaveAs]->setEnabled(m.saveEnabled);
    items_[EditorCommand::Print]->setEnabled(m.printEnabled);
    items_[EditorCommand::Cut]->setEnabled(m.cutEnabled);
    items_[EditorCommand::Copy]->setEnabled(m.copyEnabled);
    analysis_->setVisible(m.analysisVisible);
}

std::string ResultWindow::text() const {
    loader_->finish();
    return ToUtf8(textBox_->toPlainText());
}

void ResultWindow::setText(const std::string& text) {
    settingText_ = true;
    loader_->load(text);
    settingText_ = false;
}

std::size_t ResultWindow::selStart() const {
    loader_->finish();
    return ByteOffset(textBox_->toPlainText(), textBox_->textCursor().selectionStart());
}

std::size_t ResultWindow::selLength() const {
    loader_->finish();
    const QString plain = textBox_->toPlainText();
    const QTextCursor c = textBox_->textCursor();
    return ByteOffset(plain, c.selectionEnd()) - ByteOffset(plain, c.selectionStart());
}

void ResultWindow::setSelection(std::size_t start, std::size_t length) {
    loader_->finish();
    const QString plain = textBox_->toPlainText();
    QTextCursor c = textBox_->textCursor();
    c.setPosition(CharPosition(plain, start));
    c.setPosition(CharPosition(plain, start + length), QTextCursor::KeepAnchor);
    textBox_->setTextCursor(c);
}

void ResultWindow::replaceSelection(const std::string& text) {
    loader_->finish();
    textBox_->textCursor().insertText(FromUtf8(text));
}

void ResultWindow::focusText() {
    textBox_->setFocus();
}

void ResultWindow::setBusyPointer(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// --- Find dialog ----------------------------------------------------------------

void SearchBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (onFocus_) onFocus_();
}

FindDialog::FindDialog(FindForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName("findDialog");
    setWindowTitle(FindForm::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(FindForm::LabelCaption, this);
    textBox_ = new SearchBox(
        [this] {
            // Whenever the box gets the focus it shows the text last searched, caret at the start.
            form_.textBoxFocused();
            textBox_->setText(FromUtf8(form_.text));
            textBox_->setCursorPosition(0);
        },
        this);
    textBox_->setObjectName("searchField");
    label->setBuddy(textBox_);
    layout->addWidget(label);
    layout->addWidget(textBox_);
    auto* buttons = new QHBoxLayout;
    auto* search = new QPushButton(FindForm::SearchCaption, this);
    search->setObjectName("searchButton");
    search->setDefault(true);
    auto* cancel = new QPushButton(FindForm::CancelCaption, this);
    cancel->setObjectName("cancelButton");
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(search, &QPushButton::clicked, this, [this] {
        form_.text = ToUtf8(textBox_->text());
        accept();
    });
    // "&Cancel", Esc and the close box keep the text last searched.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    textBox_->setFocus();
    resize(360, sizeHint().height());
    CenterOnScreen(this);
}

}  // namespace ellipton
