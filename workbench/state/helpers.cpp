// Shared window helpers and the menu lists of the main window.
#include "workbench/state/helpers.h"

#include <algorithm>
#include <filesystem>

namespace ellipton {

std::string TextAfterLast(std::string_view text, std::string_view sep) {
    if (sep.empty()) return std::string(text);
    const auto pos = text.rfind(sep[0]);
    if (pos == std::string_view::npos) return std::string(text);
    return std::string(text.substr(pos + 1));
}

std::string Chars(std::string_view text, std::size_t from, std::size_t to) {
    if (from < 1 || from > text.size() || to < from) return {};
    return std::string(text.substr(from - 1, to - from + 1));
}

std::string WithoutExtension(std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    return (p.parent_path() / p.stem()).string();
}

void ShowSlots(SpectrumSet& spectra, int n, const std::function<void()>& redraw) {
    spectra.show(n);
    if (redraw) redraw();
}

void AddRecentFile(MenuState& m, const std::string& path) {
    m.recentSeparatorVisible = true;
    if (std::find(m.recentFiles.begin(), m.recentFiles.end(), path) != m.recentFiles.end()) return;
    m.recentFiles.push_back(path);
    AddCurveColorEntry(m, path);
}

void AddCurveColorEntry(MenuState& m, const std::string& path) {
    m.colorSeparatorVisible = true;
    const std::string name = TextAfterLast(path, "/");
    if (std::find(m.colorEntries.begin(), m.colorEntries.end(), name) != m.colorEntries.end())
        return;
    m.colorEntries.push_back(name);
}

namespace {
void SetSpectrumMenus(MenuState& m, bool on) {
    m.fitEnabled = on;
    m.newSetEnabled = m.printEnabled = m.copyEnabled = m.saveImageEnabled = on;
    m.cursorItemEnabled = on;
}
}  // namespace

void EnableSpectrumMenus(MenuState& menus) {
    SetSpectrumMenus(menus, true);
}
void DisableSpectrumMenus(MenuState& menus) {
    SetSpectrumMenus(menus, false);
}

}  // namespace ellipton
