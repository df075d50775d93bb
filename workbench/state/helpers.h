// Small helpers shared by every window: text after a separator, the slot redraw, the menu lists
// that grow with each new file, and the menu items that a loaded spectrum switches on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

// The part of text after the last occurrence of the one-character separator sep;
// the whole text when sep does not occur.
std::string TextAfterLast(std::string_view text, std::string_view sep);

// Characters from..to (1-based, inclusive) of text, as far as they exist.
std::string Chars(std::string_view text, std::size_t from, std::size_t to);

// A file's path without its extension, taken by its name: the folder and the
// stem ("/d/lysozyme" stays, "/d/run.d" gives "/d/run", "/d/a.b.ASC"
// "/d/a.b"): the stem that the workbench's companion files share.
std::string WithoutExtension(std::string_view path);

// Shows slots 1..n and redraws the main window.
void ShowSlots(SpectrumSet& spectra, int n, const std::function<void()>& redraw);

// Adds path to the recent-files list (once per exact path) and, for a new path,
// its file name to the colour menu (once per name without folder).
void AddRecentFile(MenuState& menus, const std::string& path);
void AddCurveColorEntry(MenuState& menus, const std::string& path);

// Switches on the menu items that need a spectrum: the Fit menu, File items
// 0, 2, 3, 4 and the cursor item of Settings.
void EnableSpectrumMenus(MenuState& menus);
// ... and off again (start-up and New set).
void DisableSpectrumMenus(MenuState& menus);

}  // namespace ellipton
