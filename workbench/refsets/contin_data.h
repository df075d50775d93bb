// CONTIN.REF, the reference set of Ellipton's CONTIN program: the proteins'
// spectra from 240 to 190 nm in delta-epsilon and their structures in three
// classes (helix, sheet, remainder). The layout is read by
// methods/contin/reference_set.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

constexpr int ContinHighWl = 240;
constexpr int ContinLowWl = 190;

// Helix, sheet, and the remainder (turn + other).
const std::vector<ClassRecipe>& ContinClasses();

// The text of CONTIN.REF for all the set's proteins, in order; the set must
// cover 240..190 nm.
std::string ContinReferenceText(const ReferenceSet& set, std::string_view title);

}  // namespace ellipton::refsets
