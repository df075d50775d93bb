// The Varselec reference data: s.ori (the spectra of 33 reference proteins, read
// by the workbench and copied into s.dta) and ss.ori (their fractions in
// Varselec's five classes, read by varslc1 itself).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

constexpr int VarselecProteinCount = 33;  // the workbench reads exactly 33 records
constexpr int VarselecFirstWl = 178;      // s.ori value lines run 178..260 nm
constexpr int VarselecLastWl = 260;
// What a value line holds at a wavelength the set did not measure.
constexpr const char* VarselecUnmeasured = "unmeasured";

// Helix, AP sheet (the whole sheet: no set here tells parallel from
// antiparallel), PP sheet (never assigned), turn, other.
const std::vector<ClassRecipe>& VarselecClasses();

// The proteins of the Varselec set, as indices into set.proteins: the first 33
// different proteins in the set's order (of a protein measured twice, the first
// measurement). InvalidValue when there are fewer than 33.
std::vector<std::size_t> SelectVarselecProteins(const ReferenceSet& set);

// s.ori: per protein a name line and 83 value lines "<wavelength> <delta-epsilon>"
// from 178 nm upwards, "<wavelength>  unmeasured" outside the set's range.
std::string VarselecSpectraText(const ReferenceSet& set);
// ss.ori: two heading lines, then per protein "<number> <helix> <AP sheet>
// <PP sheet> <turn> <other> <name>".
std::string VarselecStructuresText(const ReferenceSet& set, std::string_view title);

}  // namespace ellipton::refsets
