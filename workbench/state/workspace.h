// The workbench's application state: one object owned by the main window and
// passed by reference to every operation that reads or writes it: the spectrum
// set, the reference sets, the analyses' settings and results, and the menus.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/platform/message_kinds.h"
#include "workbench/state/spectrum_set.h"
#include "workbench/state/tables.h"

namespace ellipton {

// One block of DATA.CD: up to 4 basis spectra tabulated at up to 1000 wavelengths.
struct RefSet {
    std::int16_t RefNcols = 0;
    std::int16_t RefNpts = 0;
    Table<std::int16_t, 1001> RefWl;
    Table2<double, 1001, 5> RefVal;
};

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

struct Workspace {
    // --- The spectra on show and the spectrum the Fit menu analyses.
    SpectrumSet spectra;
    std::string AppDir;

    // --- Correction values, printed by the least-squares report.
    double BaselineShift = 0;
    double MultFactor = 0;

    // --- Reference sets of DATA.CD (blocks 1..5; index 0 unused).
    std::array<RefSet, 6> RefSets;

    Table<std::string, 6> ClassLabel;

    // --- The chain length the helix estimate was last given.
    std::int16_t ResidueCount = 0;

    // --- Varselec choices and result analysis.
    Table<std::int16_t, 35> ProteinSelected;
    Table<std::string, 34> RefProteinName;
    // The s.ori the last Varselec run read (its reference set's), whose names
    // the analysis of that run's result lists; empty: the program folder's.
    std::string VarselecReferenceSpectra;
    std::int16_t ChosenCount = 0;
    Table<std::int16_t, 34> ChosenProtein;
    std::int16_t RemoveCount = 2;
    std::int32_t CombinationCount = 0;
    std::int16_t TotalMin = 0;
    std::int16_t TotalMax = 0;

    // --- Self-consistent version 2 settings.
    std::int16_t IterationCount = 0;
    std::int16_t TotalTolerance = 0;
    std::int16_t StructureModel = 0;
    std::int16_t ClassCount = 5;
    std::int16_t ResultFormat = 1;

    // --- Menus of the main window.
    MenuState Menus;
};

}  // namespace ellipton
