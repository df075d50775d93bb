// RESULT.TSV of tornal3_mod: the final fractions of the sample under the class
// names every reader of the programs' results knows (helix, sheet, turn, pp2,
// other), each set's own classes after them, and the spectrum the solution
// rebuilds beside the sample's with its NRMSD.
#pragma once

#include <string>

#include "tornal3/getstr.h"
#include "tornal3/reference_sets.h"

namespace tornal3 {

// The text of RESULT.TSV for the sample's final fractions F (NSS of them) and
// the rebuilt spectrum (run.NCD values from run.WLBegin down).
std::string resultText(const SampleRun& run, const ReferenceSet& set, const float* F,
                       const float* rebuilt);

}  // namespace tornal3
