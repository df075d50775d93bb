// Showing a result file in a result editor window: what the Fit menu, the
// drivers and the Varselec analysis share with the editors, without depending
// on them.
#pragma once

#include <string>

#include "workbench/platform/ui.h"

namespace ellipton {

// What OpenResultEditor needs of a result editor window.
class ResultEditorWindow {
  public:
    virtual ~ResultEditorWindow() = default;
    // Unloads the window if it is open and shows it again, not modal, in its
    // design state.
    virtual void reopen() = 0;
    virtual void setEditorText(const std::string& text) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Shows the editor's `analysis` menu (the file is a Varselec result).
    virtual void showAnalysisMenu() = 0;
    // The file now shown, for a window that acts on it later.
    virtual void showingFile(const std::string& /*path*/) {}
};

inline constexpr const char* OpenErrorMessage =
    "Error encountered while trying to open file, please retry.";

// The text an editor shows for a file's content: its line ends made LF, and
// without its last character; a content that is not UTF-8 is read as Latin-1.
std::string EditorTextOf(const std::string& content);

// Shows a text file in the editor window with the caption "Ellipton Editor: "
// and the path, and its analysis menu when the file is a Varselec result.
// A missing or empty file gets the open-error message; returns false then.
bool OpenResultEditor(Ui& ui, const std::string& path, ResultEditorWindow& window);

}  // namespace ellipton
