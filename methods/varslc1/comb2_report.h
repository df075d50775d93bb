// COMB2.OP, varslc1's result: a head a person reads (method, settings, the
// wavelengths fitted and why others were not, the number of combinations),
// then one line per combination in combination order, and nothing after it.
//
// A combination line, by character (1-based):
//   1-8    the combination's number, right-aligned; 9 blank
//   10-39  helix, AP sheet, PP sheet, turn, other: six characters each, a blank
//          and the fraction in five ("0.452", "-.052")
//   42-46  the total of the five fractions; 47-54 the fit's rms (delta-epsilon)
//   63-    the numbers of the proteins used (s.ori order), ascending, each in two
//          characters followed by a blank
// The workbench's Varselec analysis reads exactly these positions.
#pragma once

#include <string>
#include <vector>

#include "methods/varslc1/combination_fit.h"
#include "methods/varslc1/varselec_input.h"
#include "workbench/analysis/program_result.h"

namespace ellipton::varslc1 {

std::string comb2Head(const VarselecInput& input, const FitProblem& problem);

// Appends one combination line; proteins are the 1-based s.ori numbers.
void appendCombinationLine(std::string& out, long number, const CombinationFit& fit,
                           const std::vector<int>& proteins);

// A fraction in five characters, with three decimals when it fits and fewer
// when it does not ("*****" beyond that).
std::string fractionText(double value);

// The bounds, in percent of the total content, within which the workbench's
// result analysis averages the combinations when the user keeps its defaults.
inline constexpr double AveragedTotalMin = 10;
inline constexpr double AveragedTotalMax = 110;

// Whether the analysis with those bounds counts a combination: it decides on the
// total as COMB2.OP prints it, so the same text is judged here.
bool averagedByDefault(const std::string& totalText);

// The whole of COMB2.OP: every combination fitted in order. When comparison is
// given it receives CalcCD.OUT: the sample beside the mean of the spectra
// rebuilt by the combinations averagedByDefault counts (empty when none is).
// When result is given it receives RESULT.TSV's content: the mean fractions
// of those combinations (helix, sheet as the sum of both kinds, turn, other,
// then the two kinds of sheet), the mean rebuilt spectrum and its NRMSD, or
// the note that no combination was averaged.
std::string varselecReport(const VarselecInput& input, std::string* comparison = nullptr,
                           ProgramResult* result = nullptr);

}  // namespace ellipton::varslc1
