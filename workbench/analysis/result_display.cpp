// The text of a result file as the editors show it.
#include "workbench/analysis/result_display.h"

#include "workbench/state/errors.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t follow;
        if (c < 0x80)
            follow = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        if (i + follow >= s.size() && follow > 0) return false;
        for (std::size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

std::string Latin1ToUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string EditorTextOf(const std::string& content) {
    const std::string text = IsUtf8(content) ? content : Latin1ToUtf8(content);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    // The last character (the final line break of a file) is not shown; it
    // is one character even where it takes several bytes.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty()) out.pop_back();
    return out;
}

bool OpenResultEditor(Ui& ui, const std::string& path, ResultEditorWindow& window) {
    std::string content;
    try {
        content = ReadWholeFile(path);
    } catch (const FileNotFound&) {
        ui.message(OpenErrorMessage, MsgIcon::Critical);
        return false;
    }
    if (content.empty()) {
        ui.message(OpenErrorMessage, MsgIcon::Critical);
        return false;
    }
    bool varselec = false;
    TextReader lines(content);
    while (!lines.eof())
        if (lines.readLine().find("combination:") != std::string::npos) {
            varselec = true;
            break;
        }
    window.reopen();
    window.showingFile(path);
    window.setCaption("Ellipton Editor: " + path);
    if (varselec) window.showAnalysisMenu();
    // The text last: a long one arrives with the event loop running, and a file
    // opened meanwhile must not have its caption and menu overwritten by this one.
    window.setEditorText(EditorTextOf(content));
    return true;
}

}  // namespace ellipton
