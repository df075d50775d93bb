// The result editors: the find-next rule, the find dialog, saving with the
// overwrite question, the clipboard, printing and the menus' state.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "support/spectra.h"
#include "workbench/results/result_editor.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;
using testing::ReadFile;
using testing::TempDir;

// Each row calls the search function directly with 0-based offsets, so the rule is pinned down
// without an editor or a window. The search never wraps: "Helix" searched from offset 5 gives no
// match although one stands at 0.
TEST(FindNext, Rule) {
    struct Case {
        const char* name;
        std::string text, find;
        // The search begins at selStart + 1, not at the end of the selection. With "aaaa", "aa"
        // and a start of 1 it looks from offset 2 and matches there, although that match overlaps
        // the one at 1.
        std::size_t selStart;
        std::optional<std::size_t> found;
    } cases[] = {
        {"letter case is ignored", "Alpha Helix content", "helix", 0, 6},
        {"starts one after the selection start", "abcabc", "abc", 0, 3},
        {"next after a find", "abc abc abc", "abc", 4, 8},
        {"overlapping match", "aaaa", "aa", 1, 2},
        {"overlapping by all but one", "xyxyx", "xyx", 0, 2},
        {"match ending the text", "one two", "TWO", 2, 4},
        {"caret at the end", "Helix", "helix", 5, std::nullopt},
        {"caret on the last character", "Helix", "x", 4, std::nullopt},
        {"not there", "sheet turn coil", "helix", 0, std::nullopt},
        {"empty search text", "anything", "", 0, std::nullopt},
        {"longer than the text", "ab", "abc", 0, std::nullopt},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed name
    // tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(FindNextPosition(c.text, c.find, c.selStart), c.found) << c.name;
}

// The window side of an editor: a text with a selection, the window's state.
struct FakeView : ResultEditorView {
    // The view calls back into the model, so the model has to outlive it. Editor ensures that by
    // declaring its view after its editor.
    ResultEditor& model;
    std::string content;
    std::size_t start = 0, length = 0;
    bool shown = false;
    // Four of these count calls, but busy is a balance: setBusyPointer adds 1 for true and takes 1
    // off for false. A value of 0 after a command means that each switch to the busy pointer was
    // undone.
    int unloads = 0, hides = 0, focus = 0, busy = 0, syncs = 0;
    explicit FakeView(ResultEditor& m) : model(m) { m.attach(*this); }
    void showWindow() override { shown = true; }
    // Unloading drops the text and the selection, while hideWindow keeps both. A test can
    // therefore tell from content which of the two a command used.
    void unloadWindow() override {
        ++unloads;
        shown = false;
        content.clear();
        start = length = 0;
    }
    void hideWindow() override {
        ++hides;
        shown = false;
    }
    void syncMenus() override { ++syncs; }
    std::string text() const override { return content; }
    // Only the text changes here: the selection stays where it was and the model is not told,
    // unlike in replaceSelection.
    void setText(const std::string& t) override { content = t; }
    std::size_t selStart() const override { return start; }
    std::size_t selLength() const override { return length; }
    void setSelection(std::size_t s, std::size_t l) override {
        start = s;
        length = l;
    }
    // Stands in for typing or pasting over the selection. The caret ends behind the inserted text:
    // putting "Helix " at offset 4 of "0.30" moves start to 10. start must not lie beyond the
    // text, or std::string::replace throws. The model is told last, when text and selection
    // already agree.
    void replaceSelection(const std::string& t) override {
        content.replace(start, length, t);
        start += t.size();
        length = 0;
        model.textChanged();
    }
    void focusText() override { ++focus; }
    void setBusyPointer(bool b) override { busy += b ? 1 : -1; }
};

// Plays the user in the find dialog: action edits the form as typing would, and ok chooses the
// button. An empty action leaves the form as it was opened.
struct ScriptedFind : FindDialogView {
    std::function<void(FindForm&)> action;
    bool ok = true;  // "&Search"; false: "&Cancel"
    std::vector<std::string> shownTexts;
    std::optional<std::string> ask(FindForm& d) override {
        d.textBoxFocused();
        // Recorded before action runs, so shownTexts holds what the dialog opened with and not
        // what was typed into it.
        shownTexts.push_back(d.text);
        if (action) action(d);
        if (!ok) return std::nullopt;
        return d.result();
    }
};

// Accepts text only. Starting a document yields no canvas and printing an image reports failure,
// so the text path alone can succeed.
struct RecordingPrinter : Printer {
    std::vector<std::pair<std::string, FontSpec>> texts;
    Canvas* beginDocument(PageOrientation) override { return nullptr; }
    void endDocument() override {}
    bool printImage(const Canvas&, PageOrientation) override { return false; }
    bool printText(const std::string& text, const FontSpec& font) override {
        texts.emplace_back(text, font);
        return true;
    }
    void setupDialog() override {}
    FontSpec font() const override { return {}; }
    void setFont(const FontSpec&) override {}
};

// The order of the members matters. The editor is built from references to spectra, searchText,
// ui, printer and find, so they come first and are destroyed after it; view comes last because its
// constructor attaches itself to the finished editor.
struct Editor {
    TempDir dir;
    SpectrumSet spectra;
    std::string searchText;
    FakeUi ui;
    RecordingPrinter printer;
    ScriptedFind find;
    ResultEditor editor;
    FakeView view{editor};
    explicit Editor(EditorKind kind = EditorKind::Results)
        : editor(kind, spectra, searchText, ui, printer, find) {}
    // reopen comes first because it puts the menus back to their starting state; setting the text
    // afterwards is what enables Save and Print.
    void show(const std::string& text) {
        editor.reopen();
        editor.setEditorText(text);
    }
};

TEST(ResultEditor, FindNextSelectsOrSaysNotFound) {
    for (EditorKind kind : {EditorKind::Results, EditorKind::Listing}) {
        Editor e(kind);
        // The first line takes 13 characters with its line break, so the second "helix" begins at
        // offset 13.
        e.show("Helix = 0.30\nhelix again\n");
        e.searchText = "HELIX";
        e.editor.run(EditorCommand::FindNext);
        EXPECT_EQ(e.view.start, 13u);  // the caret at 0 skips the first character
        EXPECT_EQ(e.view.length, 5u);
        EXPECT_EQ(e.view.focus, 1);
        EXPECT_EQ(e.view.busy, 0);  // the pointer is back to normal
        // The second search begins at 14, finds nothing up to the end and does not return to the
        // "Helix" at 0.
        e.editor.run(EditorCommand::FindNext);
        ASSERT_EQ(e.ui.messages.size(), 1u);
        EXPECT_EQ(e.ui.messages[0].text, "Text not found");
        EXPECT_EQ(e.ui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(e.ui.messages[0].title, "ELLIPTON 2000");
        EXPECT_EQ(e.view.start, 13u);  // the selection stays
        // The text gets the focus back after a failed search too, hence 2 after two searches.
        EXPECT_EQ(e.view.focus, 2);
    }
}

// The three words stand at 0, 6 and 12. The first search starts from the caret at 0 and selects 6,
// and the second goes on from there to 12.
TEST(ResultEditor, FindDialogSearchAndCancel) {
    Editor e;
    e.show("sheet Sheet SHEET");
    e.searchText = "previous";
    e.find.action = [](FindForm& d) { d.text = "sheet"; };
    e.editor.run(EditorCommand::Find);
    EXPECT_EQ(e.find.shownTexts.back(), "previous");  // the box opens on the last text
    EXPECT_EQ(e.searchText, "sheet");
    EXPECT_EQ(e.view.start, 6u);

    // Cancel keeps the text and still searches with it.
    e.find.action = [](FindForm& d) { d.text = "typed but cancelled"; };
    // ask now returns no value, so the text typed by action must not reach searchText.
    e.find.ok = false;
    e.editor.run(EditorCommand::Find);
    EXPECT_EQ(e.find.shownTexts.back(), "sheet");
    EXPECT_EQ(e.searchText, "sheet");
    EXPECT_EQ(e.view.start, 12u);
    EXPECT_TRUE(e.ui.messages.empty());
}

TEST(ResultEditor, SaveAskOverwrite) {
    TempDir dir;
    const std::string path = dir.write("R.OUT", "old\n");
    FakeUi ui;
    // Scripts the reply to the next question. A refusal must return false and leave the old bytes
    // in the file.
    ui.answers = {MsgAnswer::No};
    EXPECT_FALSE(SaveResultText(ui, path, "new text"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Overwrite existing file?\r" + path);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(ReadFile(path), "old\n");

    ui.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(SaveResultText(ui, path, "new text"));
    // Saving ends the text with a line break of its own: "new text" is stored as "new text\n".
    EXPECT_EQ(ReadFile(path), "new text\n");

    // A new file: no question.
    FakeUi quiet;
    EXPECT_TRUE(SaveResultText(quiet, dir.str() + "/NEW.LST", "a\nb"));
    EXPECT_TRUE(quiet.messages.empty());
    EXPECT_EQ(ReadFile(dir.str() + "/NEW.LST"), "a\nb\n");
}

TEST(ResultEditor, SaveThatFails) {
    TempDir dir;
    // A plain file stands where the path needs a folder, so opening afile/R.OUT fails whatever
    // rights the user running the test has. One critical message is expected and no overwrite
    // question.
    dir.write("afile", "");
    FakeUi ui;
    EXPECT_FALSE(SaveResultText(ui, dir.str() + "/afile/R.OUT", "text"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error occurred trying to close file, please retry.");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
}

TEST(ResultEditor, SaveAsProposesTheResultName) {
    {
        Editor e(EditorKind::Results);
        e.show("result");
        // The proposed name keeps the folder and base name of the file on show and swaps the
        // extension, so LYSO.SC3 becomes LYSO.OUT. The user then picks COPY.OUT, which shows that
        // the chosen path is written and not the proposed one.
        e.editor.showingFile(e.dir.str() + "/LYSO.SC3");
        e.ui.savePaths = {e.dir.str() + "/COPY.OUT"};
        e.editor.run(EditorCommand::SaveAs);
        ASSERT_EQ(e.ui.saveRequests.size(), 1u);
        EXPECT_EQ(e.ui.saveRequests[0].fileName, e.dir.str() + "/LYSO.OUT");
        EXPECT_FALSE(e.ui.saveRequests[0].confirmOverwrite);  // one question, the editor's own
        EXPECT_EQ(ReadFile(e.dir.str() + "/COPY.OUT"), "result\n");
    }
    {
        Editor e(EditorKind::Listing);
        e.show("listing");
        // A listing takes its proposed name from the analysed spectrum, here LYSO.ASC to LYSO.LST.
        // The folder /data need not exist, since the dialog is cancelled.
        testing::AnalysedFrom(e.spectra, "/data/LYSO.ASC");
        e.editor.run(EditorCommand::SaveAs);  // cancelled: nothing written, no message
        ASSERT_EQ(e.ui.saveRequests.size(), 1u);
        EXPECT_EQ(e.ui.saveRequests[0].fileName, "/data/LYSO.LST");
        EXPECT_EQ(
            e.ui.saveRequests[0].filter,
            "Varselec result files (*.LST)|*.LST|Text file (*.txt)|*.TXT|All files (*.*)|*.*");
        EXPECT_EQ(e.ui.saveRequests[0].filterIndex, 1);
        EXPECT_TRUE(e.ui.messages.empty());
    }
}

TEST(ResultEditor, LoadShowsTheChosenFile) {
    Editor e(EditorKind::Results);
    const std::string path = e.dir.write("LYSO.SC3", "Fractions: 0.3\n");
    e.ui.openPaths = {path};
    e.editor.run(EditorCommand::Load);
    ASSERT_EQ(e.ui.openRequests.size(), 1u);
    EXPECT_EQ(e.ui.openRequests[0].filter, "Varselec result files (*.OUT)|*.OUT");
    // Analyze then reads the Varselec result of that name.
    std::string analysed;
    e.editor.onAnalyze = [&](const std::string& result) { analysed = result; };
    // The handler gets a path built from the loaded file's name. No LYSO.OUT is written in the
    // test, so the name alone is checked.
    e.editor.analyse();
    EXPECT_EQ(analysed, e.dir.str() + "/LYSO.OUT");
    // Loading drops the final line break, the counterpart of the one that saving adds.
    EXPECT_EQ(e.view.content, "Fractions: 0.3");
    EXPECT_EQ(e.editor.menus().caption, "Ellipton Editor: " + path);

    Editor l(EditorKind::Listing);
    testing::AnalysedFrom(l.spectra, "/data/LYSO.ASC");
    const std::string listing = l.dir.write("LYSO.LST", "listing\n");
    l.ui.openPaths = {listing};
    l.editor.run(EditorCommand::Load);
    EXPECT_EQ(l.ui.openRequests[0].fileName, "/data/LYSO.LST");
    EXPECT_EQ(l.view.content, "listing");
}

TEST(ResultEditor, MenuStates) {
    Editor e(EditorKind::Results);
    EXPECT_EQ(e.editor.menus().caption, "Secondary structure contents");
    EXPECT_FALSE(e.editor.menus().saveEnabled);
    EXPECT_FALSE(e.editor.menus().printEnabled);
    EXPECT_FALSE(e.editor.menus().analysisVisible);
    e.show("text");
    EXPECT_TRUE(e.editor.menus().saveEnabled);
    EXPECT_TRUE(e.editor.menus().printEnabled);
    e.editor.showAnalysisMenu();
    EXPECT_TRUE(e.editor.menus().analysisVisible);
    e.editor.reopen();  // the next file starts from the design state
    EXPECT_FALSE(e.editor.menus().analysisVisible);
    EXPECT_FALSE(e.editor.menus().saveEnabled);

    // Cut and copy follow the selection when the Edit menu opens.
    e.show("abc");
    // The view does not report a changed selection, so Cut and Copy are worked out when the menu
    // opens. After setSelection the call has to be repeated before the new state shows.
    e.editor.editMenuOpening();
    EXPECT_FALSE(e.editor.menus().cutEnabled);
    EXPECT_FALSE(e.editor.menus().copyEnabled);
    e.view.setSelection(1, 1);
    e.editor.editMenuOpening();
    EXPECT_TRUE(e.editor.menus().cutEnabled);
    EXPECT_TRUE(e.editor.menus().copyEnabled);

    Editor l(EditorKind::Listing);
    // A listing editor offers Save before it has any text, whereas the results editor above starts
    // with it disabled.
    EXPECT_TRUE(l.editor.menus().saveEnabled);
    EXPECT_EQ(l.editor.captionOf(EditorCommand::FindNext), "Find &next");
    EXPECT_EQ(e.editor.captionOf(EditorCommand::FindNext), "Find &Next");
    EXPECT_EQ(l.editor.analysisCaption(), "");
    EXPECT_EQ(e.editor.analysisCaption(), "&Analyze");
}

TEST(ResultEditor, ClipboardPrintAndClose) {
    Editor e;
    e.show("Helix 0.30");
    // Offset 6 and length 4 cover "0.30". The cut below takes offsets 0 to 5, which includes the
    // space.
    e.view.setSelection(6, 4);
    e.editor.run(EditorCommand::Copy);  // copy
    EXPECT_EQ(e.ui.clipboard, "0.30");
    EXPECT_EQ(e.view.content, "Helix 0.30");
    e.view.setSelection(0, 6);
    e.editor.run(EditorCommand::Cut);  // cut
    EXPECT_EQ(e.ui.clipboard, "Helix ");
    EXPECT_EQ(e.view.content, "0.30");
    // An empty selection at the end makes the paste a pure insertion that overwrites nothing.
    e.view.setSelection(4, 0);
    e.editor.run(EditorCommand::Paste);  // paste
    EXPECT_EQ(e.view.content, "0.30Helix ");

    e.editor.run(EditorCommand::Print);
    ASSERT_EQ(e.printer.texts.size(), 1u);
    EXPECT_EQ(e.printer.texts[0].first, "0.30Helix ");
    EXPECT_EQ(e.printer.texts[0].second.name, "Courier New");

    e.editor.run(EditorCommand::Close);
    EXPECT_EQ(e.view.hides, 1);
    EXPECT_FALSE(e.view.shown);
    EXPECT_EQ(e.view.content, "0.30Helix ");  // hidden, not unloaded
}

TEST(ResultEditor, AnalyzeRunsOnlyInTheResultsEditor) {
    int runs = 0;
    Editor e(EditorKind::Results);
    e.editor.onAnalyze = [&](const std::string&) { ++runs; };
    e.editor.analyse();
    EXPECT_EQ(runs, 1);
    Editor l(EditorKind::Listing);
    l.editor.onAnalyze = [&](const std::string&) { ++runs; };
    l.editor.analyse();
    // The count stays at 1: a listing editor ignores the call even with a handler set.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ellipton
