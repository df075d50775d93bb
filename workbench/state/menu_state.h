// The main window's menus as the menu logic leaves them; the window shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/platform/message_kinds.h"

namespace ellipton {

// Enabled, visible and caption state of the main window's menus. The windows
// mirror it after every handler, so menu logic runs and is tested without a screen.
struct MenuState {
    std::string caption = ProductTitle;  // main window caption
    // File menu items that need a spectrum.
    bool newSetEnabled = true;
    bool printEnabled = true;
    bool copyEnabled = true;
    bool saveImageEnabled = true;
    // Settings > "&Hide cursor" / "&Show cursor".
    bool cursorItemEnabled = true;
    std::string cursorItemCaption = "&Hide cursor";
    bool fitEnabled = true;           // the Fit menu
    bool leastSquaresEnabled = true;  // Fit > "&Least square fit" (off without DATA.CD)
    // While an outside program runs, nothing may change the spectrum it analyses
    // or start a second analysis: File > Open, New set, the recent files and the
    // Fit menu are off, whatever the items above say.
    bool programRunning = false;
    bool recentSeparatorVisible = false;
    std::vector<std::string> recentFiles;  // captions of the recent-file items
    bool colorSeparatorVisible = false;
    std::vector<std::string> colorEntries;  // captions of the per-file colour items

    bool openAvailable() const { return !programRunning; }
    bool newSetAvailable() const { return newSetEnabled && !programRunning; }
    bool recentFilesAvailable() const { return !programRunning; }
    bool fitAvailable() const { return fitEnabled && !programRunning; }

    std::int16_t RecentCount() const { return static_cast<std::int16_t>(recentFiles.size()); }
    std::int16_t CurveColorEntryCount() const {
        return static_cast<std::int16_t>(colorEntries.size());
    }
};

}  // namespace ellipton
