// What the workbench asks of the desktop besides drawing: message and input boxes,
// the common dialogs, the clipboard's text, and processing pending events.
// The Qt program implements it; tests use a scripted fake that records each call.
#pragma once

#include <optional>
#include <string>

#include "workbench/platform/drawing_style.h"
#include "workbench/platform/message_kinds.h"

namespace ellipton {

// Open and save dialogs. The filter is description|pattern pairs joined by '|'
// ("Ellipton files (*.ELP)|*.ELP"); filterIndex is 1-based.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string fileName;  // proposed name (save dialog)
    // Save dialog: whether the dialog itself asks before an existing file is
    // chosen (off where the caller asks its own question).
    bool confirmOverwrite = true;
};

class Ui {
  public:
    virtual ~Ui() = default;

    virtual MsgAnswer messageBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                 const std::string& title) = 0;
    // The text typed; nothing on Cancel.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // The chosen path; empty when the dialog was cancelled.
    virtual std::string openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::string saveFileDialog(const FileDialogRequest& request) = 0;
    // The chosen colour; nothing when the dialog was cancelled.
    virtual std::optional<Color> colorDialog(Color initial) = 0;
    virtual std::optional<FontSpec> fontDialog(const FontSpec& initial, bool printerFonts) = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // Lets the windows handle what is pending (used while a program runs).
    virtual void processEvents() = 0;

    // Shorthand for the main window's boxes, which are all titled with the product.
    MsgAnswer message(const std::string& text, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok) {
        return messageBox(text, icon, buttons, ProductTitle);
    }
};

}  // namespace ellipton
