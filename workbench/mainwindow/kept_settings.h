// The settings that stay between runs: how the plot looks (theme, colours, line
// width, fonts) and is printed (page orientation, credit line), the curve colours, the analyses'
// settings and reference set, the folder used last, the recent files and the main window's
// place and size.
//
// They are kept as key/value texts in the desktop's settings store. Reading
// them back checks every value on its own: one that is missing, out of range or
// not a value of its kind takes its default and the others are kept, so that a
// damaged or hand-edited settings file never stops the workbench from starting.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "workbench/analysis/programs/tornal2_settings.h"
#include "workbench/plot/plot_settings.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/results/varselec/criterion_form.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

using SettingsMap = std::map<std::string, std::string>;

inline constexpr std::size_t MaxKeptRecentFiles = 10;

// The values the analyses' dialogs leave for the next analysis.
struct MethodSettings {
    // Iterations, tolerance and model of the self-consistent method version 2.
    Tornal2Settings tornal2;
    // The Varselec reference proteins chosen (protein i + 1); all at first.
    std::array<bool, 33> varselecProteins = AllProteins();
    // The Varselec result analysis's bounds (0: its first use proposes 10 and 110 %).
    VarselecCriterion varselecCriterion;
    // The residue count the helix estimate proposes.
    std::int16_t residueCount = 0;
    // The proteins the learning methods learn from (Fit > Reference set).
    refsets::SetChoice referenceSet;

    static constexpr std::array<bool, 33> AllProteins() {
        std::array<bool, 33> all{};
        all.fill(true);
        return all;
    }
};

struct KeptSettings {
    PlotAppearance look;
    std::array<Color, SpectrumSet::Capacity> curveColours = DefaultCurveColors;
    MethodSettings methods;
    std::string lastFolder;  // where the file dialogs start; empty: the working folder
    // File's recent-file list, oldest first (at most MaxKeptRecentFiles, the newest).
    std::vector<std::string> recentFiles;
    std::string windowGeometry;  // the main window's place and size, as the toolkit writes it
};

// Every setting under its key ("plot/lineWidth"), colours as "#rrggbb".
SettingsMap ToSettingsMap(const KeptSettings& settings);
// The settings the map holds, each one it lacks or that is not valid at its default.
KeptSettings FromSettingsMap(const SettingsMap& map);

// The settings as the workbench holds them now (the folder, the window's place
// and the reference set, which the session holds, are the window's to fill in),
// and the other way round; of the recent files kept, those that no longer exist
// are dropped without a word.
KeptSettings CurrentSettings(const SpectrumSet& spectra, const AnalysisChoices& choices,
                             const MenuState& menus, const PlotAppearance& look);
void ApplySettings(const KeptSettings& settings, SpectrumSet& spectra, AnalysisChoices& choices,
                   MenuState& menus, PlotAppearance& look);

}  // namespace ellipton
