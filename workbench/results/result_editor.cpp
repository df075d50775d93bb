// The result editors' menus, the save with its overwrite question and the
// case-insensitive find-next.
#include "workbench/results/result_editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "workbench/state/errors.h"

namespace ellipton {

std::optional<std::size_t> FindNextPosition(const std::string& text, const std::string& findText,
                                            std::size_t selStart) {
    // An empty search text finds nothing.
    if (findText.empty()) return std::nullopt;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    for (std::size_t q = selStart + 1; q + findText.size() <= text.size(); ++q) {
        std::size_t i = 0;
        while (i < findText.size() && same(text[q + i], findText[i])) ++i;
        if (i == findText.size()) return q;
    }
    return std::nullopt;
}

bool SaveResultText(Ui& ui, const std::string& path, const std::string& text) {
    try {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) &&
            ui.message("Overwrite existing file?\r" + path, MsgIcon::Question,
                       MsgButtons::YesNoDefaultNo) == MsgAnswer::No)
            return false;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) throw FileNotWritten(path);
        out << text << '\n';
        out.close();
        if (!out) throw FileNotWritten(path);
        return true;
    } catch (const FileNotWritten&) {
        ui.message("Error occurred trying to close file, please retry.", MsgIcon::Critical);
        return false;
    }
}

namespace {
// The name a file dialog proposes: the file's base path with the extension;
// nothing for a name too short to have an extension.
std::string ProposedName(const std::string& path, const std::string& extension) {
    return path.size() >= 4 ? BasePath(path) + extension : std::string();
}
}  // namespace

ResultEditor::ResultEditor(EditorKind kind, const SpectrumSet& spectra, std::string& searchText,
                           Ui& ui, Printer& printer, FindDialogView& findDialog)
    : kind_(kind),
      spectra_(spectra),
      searchText_(searchText),
      ui_(ui),
      printer_(printer),
      findDialog_(findDialog) {
    resetMenus();
}

std::string ResultEditor::captionOf(EditorCommand command) const {
    if (command == EditorCommand::FindNext && kind_ == EditorKind::Listing) return "Find &next";
    for (const auto& item : FileItems)
        if (item.command == command) return item.caption;
    for (const auto& item : EditItems)
        if (item.command == command) return item.caption;
    return "";
}

void ResultEditor::sync() {
    if (view_) view_->syncMenus();
}

void ResultEditor::resetMenus() {
    menus_ = EditorMenuState{};
    // The results editor offers to save or print only once it shows a text.
    if (kind_ == EditorKind::Results) menus_.saveEnabled = menus_.printEnabled = false;
}

void ResultEditor::textChanged() {
    if (kind_ == EditorKind::Results) menus_.saveEnabled = menus_.printEnabled = true;
    sync();
}

void ResultEditor::reopen() {
    view_->unloadWindow();
    resetMenus();
    view_->showWindow();
    sync();
}

void ResultEditor::setEditorText(const std::string& text) {
    view_->setText(text);
    textChanged();
}

void ResultEditor::setCaption(const std::string& caption) {
    menus_.caption = caption;
    sync();
}

void ResultEditor::showAnalysisMenu() {
    menus_.analysisVisible = true;
    sync();
}

void ResultEditor::editMenuOpening() {
    menus_.cutEnabled = menus_.copyEnabled = view_->selLength() >= 1;
    sync();
}

void ResultEditor::run(EditorCommand command) {
    switch (command) {
        case EditorCommand::Load:
            load();
            break;
        case EditorCommand::SaveAs:
            saveAs();
            break;
        case EditorCommand::Print:
            printer_.printText(view_->text(), EditorFont);
            break;
        case EditorCommand::Close:
            view_->hideWindow();
            break;
        case EditorCommand::Cut:
        case EditorCommand::Copy: {
            const std::string text = view_->text();
            const std::size_t start = std::min(view_->selStart(), text.size());
            ui_.setClipboardText(text.substr(start, view_->selLength()));
            if (command == EditorCommand::Cut) view_->replaceSelection("");
            break;
        }
        case EditorCommand::Paste:
            view_->replaceSelection(ui_.clipboardText());
            break;
        case EditorCommand::Find: {
            FindForm form(searchText_);
            // Cancel keeps the text last searched; the search runs either way.
            if (const std::optional<std::string> text = findDialog_.ask(form)) searchText_ = *text;
            findNext();
            break;
        }
        case EditorCommand::FindNext:
            findNext();
            break;
    }
    sync();
}

void ResultEditor::load() {
    FileDialogRequest request;
    if (kind_ == EditorKind::Results) {
        request.filter = ResultsLoadFilter;
    } else {
        request.filter = ListingFilter;
        request.fileName = ProposedName(spectra_.analysed().sourcePath, ".LST");
    }
    // A cancelled dialog ends the command; OpenResultEditor reports a file it
    // cannot show.
    const std::string path = ui_.openFileDialog(request);
    if (path.empty()) return;
    OpenResultEditor(ui_, path, *this);
    // A result loaded by the user is analysed, and saved, as the Varselec result
    // of the same name.
    if (kind_ == EditorKind::Results) resultPath_ = ProposedName(path, ".OUT");
}

void ResultEditor::saveAs() {
    FileDialogRequest request;
    request.confirmOverwrite = false;  // SaveResultText asks its own question
    if (kind_ == EditorKind::Results) {
        request.filter = ResultsLoadFilter;
        request.fileName = ProposedName(resultPath_, ".OUT");
    } else {
        request.filter = ListingFilter;
        request.fileName = ProposedName(spectra_.analysed().sourcePath, ".LST");
    }
    const std::string path = ui_.saveFileDialog(request);
    if (path.empty()) return;
    SaveResultText(ui_, path, view_->text());
}

void ResultEditor::findNext() {
    view_->setBusyPointer(true);
    const auto found = FindNextPosition(view_->text(), searchText_, view_->selStart());
    view_->setBusyPointer(false);
    if (found)
        view_->setSelection(*found, searchText_.size());
    else
        ui_.messageBox(NotFoundMessage, MsgIcon::Exclamation, MsgButtons::Ok, ProductTitle);
    view_->focusText();
}

void ResultEditor::analyse() {
    if (kind_ == EditorKind::Results && onAnalyze) onAnalyze(resultPath_);
    sync();
}

}  // namespace ellipton
