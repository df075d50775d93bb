// The reference data of tornal2: its reference spectra (cddata.t2) and its two
// structure models (ssdata.p2, ssdata.ks), one of which the workbench gives the
// program as "ssdata" before a run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

// A structure model: its classes and, for each class, the column of the
// workbench's summary it counts in (1 helix, 2 beta, 3 turn, 4 PP2, 5 others).
struct Tornal2Model {
    const char* file;
    const char* title;
    const std::vector<ClassRecipe>& classes;
    std::vector<int> summaryColumns;
};

// The pp2 model (helix, sheet, turn, PP2 = 0, unordered) and the six crystal-
// structure classes of Kabsch & Sander (only from a set that gives them).
const Tornal2Model& Tornal2PpModel();
const Tornal2Model& Tornal2KsModel();

inline constexpr const char* Tornal2SpectraFile = "cddata.t2";
// The program holds spectra of up to 83 points: a longer set is written from its
// longest wavelength down to 83 points.
constexpr int Tornal2MaxPoints = 83;

// The chosen proteins' spectra over the set's range, in delta-epsilon.
std::string Tornal2SpectraText(const ReferenceSet& set, std::string_view title,
                               const std::vector<std::size_t>& chosen);
// A model's structures of the same proteins, in the same order.
std::string Tornal2ModelText(const ReferenceSet& set, std::string_view title,
                             const Tornal2Model& model, const std::vector<std::size_t>& chosen);

}  // namespace ellipton::refsets
