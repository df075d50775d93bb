// The result editors: the results editor, into which the Fit menu opens every
// result, and the listing editor, which shows the Varselec analysis listing.
// Both are built alike (File and Edit menus over a plain-text box) and share
// the find dialog. The windows show these models; all their behaviour is here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "workbench/analysis/result_display.h"
#include "workbench/analysis/runner.h"
#include "workbench/platform/dialog_view.h"
#include "workbench/platform/printer.h"
#include "workbench/platform/ui.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

// The find dialog's form: a text box that shows the text last searched
// whenever it gets the focus; "&Search" confirms what it holds.
class FindForm {
  public:
    static constexpr const char* Caption = "Search text";
    static constexpr const char* LabelCaption = "&Text to search :";
    static constexpr const char* SearchCaption = "&Search";
    static constexpr const char* CancelCaption = "&Cancel";

    explicit FindForm(std::string lastSearched) : lastSearched_(std::move(lastSearched)) {}

    // The text box gets the focus: it shows the text last searched, caret at the start.
    void textBoxFocused() { text = lastSearched_; }
    std::string result() const { return text; }

    std::string text;  // the text box

  private:
    std::string lastSearched_;
};

using FindDialogView = DialogView<FindForm>;

// Where find-next selects the searched text in text: the search starts at the second
// character after the selection start (0-based selStart + 1) and ignores the
// letter case. The 0-based position of the match, or nothing.
std::optional<std::size_t> FindNextPosition(const std::string& text, const std::string& findText,
                                            std::size_t selStart);

// Writes text and a final line break to path, asking first whether to replace
// an existing file; any error gets the system's message. True when written.
bool SaveResultText(Ui& ui, const std::string& path, const std::string& text);

enum class EditorKind {
    Results,  // the results editor
    Listing,  // the Varselec listing's editor
};

enum class EditorCommand { Load, SaveAs, Print, Close, Cut, Copy, Paste, Find, FindNext };

struct EditorMenuItem {
    EditorCommand command;
    const char* caption;
    const char* shortcut;
    bool separatorBefore = false;
};

// What the window shows of its menus and caption; mirrored after every event.
struct EditorMenuState {
    std::string caption = "Secondary structure contents";
    bool saveEnabled = true;       // File > "&Save as..."
    bool printEnabled = true;      // File > "&Print"
    bool cutEnabled = true;        // Edit > "Cu&t"
    bool copyEnabled = true;       // Edit > "C&opy"
    bool analysisVisible = false;  // the "&Analyze" menu
};

// The window and its text box, as the model sees them. Text
// positions are 0-based byte offsets into text() (UTF-8).
class ResultEditorView {
  public:
    virtual ~ResultEditorView() = default;
    virtual void showWindow() = 0;    // shown, not modal, in front
    virtual void unloadWindow() = 0;  // closed; the next show starts from the design state
    virtual void hideWindow() = 0;
    virtual void syncMenus() = 0;  // shows the model's EditorMenuState
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual std::size_t selStart() const = 0;
    virtual std::size_t selLength() const = 0;
    virtual void setSelection(std::size_t start, std::size_t length) = 0;
    virtual void replaceSelection(const std::string& text) = 0;
    virtual void focusText() = 0;
    virtual void setBusyPointer(bool busy) = 0;
};

// The editors' font, on screen and on paper.
inline const FontSpec EditorFont{"Courier New", 10, false, false};

class ResultEditor : public ResultEditorWindow {
  public:
    using Item = EditorMenuItem;
    static constexpr Item FileItems[] = {{EditorCommand::Load, "&Load...", "Ctrl+O"},
                                         {EditorCommand::SaveAs, "&Save as...", "Ctrl+S"},
                                         {EditorCommand::Print, "&Print", "Ctrl+P"},
                                         {EditorCommand::Close, "&Close", "Ctrl+Q", true}};
    static constexpr Item EditItems[] = {{EditorCommand::Cut, "Cu&t", "Ctrl+X"},
                                         {EditorCommand::Copy, "C&opy", "Ctrl+C"},
                                         {EditorCommand::Paste, "&Paste", "Ctrl+V"},
                                         {EditorCommand::Find, "&Find", "Ctrl+F", true},
                                         {EditorCommand::FindNext, "Find &Next", ""}};
    static constexpr const char* ResultsLoadFilter = "Varselec result files (*.OUT)|*.OUT";
    static constexpr const char* ListingFilter =
        "Varselec result files (*.LST)|*.LST|Text file (*.txt)|*.TXT|All files (*.*)|*.*";
    static constexpr const char* NotFoundMessage = "Text not found";

    // spectra: the set whose analysed spectrum names a listing; searchText: the
    // text last searched, which the results and listing editors share.
    ResultEditor(EditorKind kind, const SpectrumSet& spectra, std::string& searchText, Ui& ui,
                 Printer& printer, FindDialogView& findDialog);

    // The window that shows this editor; set once before the editor is used.
    void attach(ResultEditorView& view) { view_ = &view; }

    EditorKind kind() const { return kind_; }
    const EditorMenuState& menus() const { return menus_; }
    std::string captionOf(EditorCommand command) const;
    std::string analysisCaption() const { return kind_ == EditorKind::Results ? "&Analyze" : ""; }

    // Unloads the window (the Varselec analysis closes the listing window).
    void unload() {
        if (view_) view_->unloadWindow();
    }

    // ResultEditorWindow (OpenResultEditor)
    void reopen() override;
    void setEditorText(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void showAnalysisMenu() override;

    // Events of the window.
    void textChanged();
    void editMenuOpening();
    void run(EditorCommand command);
    void analyse();  // "&Analyze"

    // The Varselec result analysis that "&Analyze" runs (results editor only).
    // The Varselec analysis of the result the editor shows (its path given).
    std::function<void(const std::string& resultPath)> onAnalyze;
    void showingFile(const std::string& path) override { resultPath_ = path; }

  private:
    void resetMenus();  // the window's design state
    void load();
    void saveAs();
    void findNext();
    void sync();

    EditorKind kind_;
    const SpectrumSet& spectra_;
    std::string& searchText_;
    Ui& ui_;
    Printer& printer_;
    FindDialogView& findDialog_;
    ResultEditorView* view_ = nullptr;
    EditorMenuState menus_;
    std::string resultPath_;  // the file shown (a loaded one: as its Varselec result)
};

}  // namespace ellipton
