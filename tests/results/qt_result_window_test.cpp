// The result editor window as the user sees it: the text in a fixed-pitch
// box, the caption and menus, find-next selecting the right characters after
// accented text, and the find dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/results/qt/result_window.h"

namespace ellipton {
namespace {

using testing::FakeUi;
using testing::TempDir;

struct NoPrinter : Printer {
    int texts = 0;
    Canvas* beginDocument(PageOrientation) override { return nullptr; }
    void endDocument() override {}
    bool printImage(const Canvas&, PageOrientation) override { return false; }
    bool printText(const std::string&, const FontSpec&) override { return ++texts, true; }
    void setupDialog() override {}
    FontSpec font() const override { return {}; }
    void setFont(const FontSpec&) override {}
};

struct Window {
    TempDir dir;
    SpectrumSet spectra;
    std::string searchText;
    FakeUi ui;
    NoPrinter printer;
    QtFindDialogView find{nullptr};
    ResultEditor model;
    ResultWindow window{model, nullptr};
    explicit Window(EditorKind kind = EditorKind::Results)
        : model(kind, spectra, searchText, ui, printer, find) {}
    void open(const std::string& name, const std::string& content) {
        ASSERT_TRUE(OpenResultEditor(ui, dir.write(name, content), model));
    }
};

TEST(ResultWindow, ShowsAResultFile) {
    Window w;
    EXPECT_EQ(w.window.windowTitle(), "Secondary structure contents");
    EXPECT_FALSE(
        w.window.item(EditorCommand::SaveAs)->isEnabled());  // "&Save as..." until a file is shown
    EXPECT_FALSE(w.window.item(EditorCommand::Print)->isEnabled());
    EXPECT_FALSE(w.window.analysisItem()->isVisible());
    w.open("LYSO.OUT", " best combination: 1 2 3\nHelix 0.30\n");
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.window.textBox()->toPlainText(), " best combination: 1 2 3\nHelix 0.30");
    EXPECT_EQ(w.window.windowTitle().toStdString(),
              "Ellipton Editor: " + w.dir.str() + "/LYSO.OUT");
    EXPECT_TRUE(w.window.item(EditorCommand::SaveAs)->isEnabled());
    EXPECT_TRUE(w.window.item(EditorCommand::Print)->isEnabled());
    EXPECT_TRUE(w.window.analysisItem()->isVisible());
    EXPECT_EQ(w.window.analysisItem()->text(), "&Analyze");
    const QFontMetricsF metrics(w.window.textBox()->font());  // columns line up
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('M'));
    EXPECT_EQ(w.window.item(EditorCommand::Load)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(w.window.item(EditorCommand::Find)->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(w.window.item(EditorCommand::FindNext)->text(), "Find &Next");

    // The next file starts from the design state: no analysis menu for a plain result.
    w.open("LYSO.SC3", "Fractions: 0.3\n");
    EXPECT_FALSE(w.window.analysisItem()->isVisible());
    EXPECT_EQ(w.window.textBox()->toPlainText(), "Fractions: 0.3");

    // The user's edits enable saving in a fresh window too.
    w.window.textBox()->insertPlainText("x");
    EXPECT_TRUE(w.window.item(EditorCommand::SaveAs)->isEnabled());
    w.window.item(EditorCommand::Close)->trigger();
    EXPECT_FALSE(w.window.isVisible());
}

TEST(ResultWindow, FindNextSelectsTheWordAfterAccentedText) {
    Window w;
    w.open("R.OUT", "Proté\xC3\xAFne h\xC3\xA9lice: Helix 0.30, helix again\n");
    w.searchText = "helix";
    w.window.item(EditorCommand::FindNext)->trigger();
    QTextCursor c = w.window.textBox()->textCursor();
    EXPECT_EQ(c.selectedText(), "Helix");
    w.window.item(EditorCommand::FindNext)->trigger();
    c = w.window.textBox()->textCursor();
    EXPECT_EQ(c.selectedText(), "helix");
    EXPECT_EQ(c.selectionStart(),
              QString::fromUtf8("Proté\xC3\xAFne h\xC3\xA9lice: Helix 0.30, ").size());
    w.window.item(EditorCommand::FindNext)->trigger();
    ASSERT_EQ(w.ui.messages.size(), 1u);
    EXPECT_EQ(w.ui.messages[0].text, "Text not found");
}

TEST(ResultWindow, EditMenuFollowsTheSelection) {
    Window w;
    w.open("R.OUT", "Helix 0.30\n");
    emit w.window.editMenu()->aboutToShow();
    EXPECT_FALSE(w.window.item(EditorCommand::Cut)->isEnabled());
    EXPECT_FALSE(w.window.item(EditorCommand::Copy)->isEnabled());
    QTextCursor c = w.window.textBox()->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    w.window.textBox()->setTextCursor(c);
    emit w.window.editMenu()->aboutToShow();
    EXPECT_TRUE(w.window.item(EditorCommand::Copy)->isEnabled());
    w.window.item(EditorCommand::Cut)->trigger();  // cut
    EXPECT_EQ(w.ui.clipboard, "Helix");
    EXPECT_EQ(w.window.textBox()->toPlainText(), " 0.30");
}

TEST(ResultWindow, FindDialogOpensOnTheLastTextAndSearches) {
    Window w(EditorKind::Listing);
    w.open("R.LST", "   Helix =  30.00 %\n   Turn  =  10.00 %\n");
    w.searchText = "helix";
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Search text");
        shown = dialog->textBox()->text();
        EXPECT_EQ(dialog->textBox()->cursorPosition(), 0);
        dialog->textBox()->setText("TURN");
        dialog->findChild<QPushButton*>("searchButton")->click();
    });
    w.window.item(EditorCommand::Find)->trigger();
    EXPECT_EQ(shown, "helix");
    EXPECT_EQ(w.searchText, "TURN");
    EXPECT_EQ(w.window.textBox()->textCursor().selectedText(), "Turn");
    EXPECT_EQ(w.window.item(EditorCommand::FindNext)->text(), "Find &next");
}

}  // namespace
}  // namespace ellipton
