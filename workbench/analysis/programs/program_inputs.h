// The input files of the analysis programs, written from the analysed spectrum: INPUT
// (tornal3_mod), test.dat (self-consistent version 2), s.dta, n.dta, b.dta and comctl.dta
// (Varselec), GD.DAT (K2D), CONTIN.IN. Each returns the whole file text; lines end with LF and
// numbers always use a period.
#pragma once

#include <string>
#include <vector>

#include "workbench/state/analysis_choices.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// Data lines shared by both self-consistent programs: ValBuf / 3300 (delta
// epsilon) from the last point down to the first, pattern "0.00", one blank
// before a value below 0 or from 10 up and two blanks otherwise, 15 to a line.
std::vector<std::string> DeltaEpsilonLines(const Spectrum& spectrum);

std::string Tornal3Input(const Spectrum& spectrum);
std::string Tornal2TestDat(const Spectrum& spectrum, const Tornal2Settings& settings);
std::string K2dInput(const Spectrum& spectrum);
std::string ContinInput(const Spectrum& spectrum);

// Varselec: s.dta from the text of s.ori (33 records of a name line and 83 value
// lines, 178..260 nm) keeping the lines of the spectrum's range; the names go to
// choices.RefProteinName(1..33). A short s.ori is UnexpectedEnd.
std::string VarselecSDta(const Spectrum& spectrum, const std::string& sOri,
                         VarselecChoices& choices);
std::string VarselecNDta(const Spectrum& spectrum);
std::string VarselecBDta(const Spectrum& spectrum);
std::string VarselecComctl(const VarselecChoices& choices);

}  // namespace ellipton
