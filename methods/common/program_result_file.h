// RESULT.TSV of the analysis programs: written whole beside their documented
// report, removed at the start of a run so that a failed run leaves none.
#pragma once

#include "workbench/analysis/program_result.h"

namespace ellipton::methods {

// Writes RESULT.TSV in the working folder.
void writeProgramResult(const ProgramResult& result);

// The shared class of a summary column (1 helix, 2 sheet, 3 turn, 4 pp2, 5 other).
const char* sharedClassOfColumn(int column);

}  // namespace ellipton::methods
