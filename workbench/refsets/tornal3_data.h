// The reference files of tornal3_mod: CDDATA (the proteins' spectra, 260 to
// 178 nm) and SSDATA (their fractions in the classes of a reference set), for
// set 5 (CDDATA.ORI, SSDATA.ORI: helix, sheet, turn, PP2, unordered; the set the
// workbench uses) and set 3 (CDDATA.37, SSDATA.37: the six crystal-structure
// classes, only from a set that gives them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

constexpr int SetFirstWl = 260;  // the 83 values of a CDDATA record run 260..178 nm
constexpr int SetLastWl = 178;
constexpr int SetWindowHigh = 240;  // the window of sets 3 and 5
constexpr int SetWindowLow = 185;

// The classes of the two sets, in the order of their SSDATA columns.
const std::vector<ClassRecipe>& Set5Classes();
const std::vector<ClassRecipe>& Set3Classes();

// CDDATA: two title lines (the set's title, then setTitle and the wavelengths
// the set did not measure, written as 0.00), then per protein its code with the
// scale 1.000 and its 83 values (F6.2, 15 to a line). The set must cover the
// window 240..185 nm; the proteins are those of `chosen` (indices, in order).
std::string CdDataText(const ReferenceSet& set, std::string_view title, std::string_view setTitle,
                       const std::vector<std::size_t>& chosen);
// SSDATA: per protein its code and name, then six F8.3 fractions in the
// classes' order (0 where the set gives none, and in the unused sixth column).
std::string SsDataText(const ReferenceSet& set, const std::vector<ClassRecipe>& classes,
                       const std::vector<std::size_t>& chosen);

}  // namespace ellipton::refsets
