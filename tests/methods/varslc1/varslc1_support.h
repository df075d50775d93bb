// What the varslc1 tests share: the SP175 sources, the workbench's own writers
// turning a spectrum and a protein choice into the program's input files, a run
// of the real program in a folder, and the workbench's own Varselec analysis of
// its result.
#pragma once

#include "support/sp175_sources.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "workbench/refsets/named_sets.h"

namespace varslc1test {

namespace fs = std::filesystem;
using ellipton::testing::readText;
using ellipton::testing::writeText;
inline const ellipton::refsets::ReferenceSet& sources() {
    return ellipton::testing::sp175Sources();
}

// The 50 proteins of data/sources.

// The spectrum of source protein p, 175..240 nm, in mean residue ellipticity.
std::vector<double> sourceSpectrum(std::size_t p, int firstWl = 175, int lastWl = 240);

// Writes s.dta, n.dta, b.dta and comctl.dta into dir with the workbench's writers:
// s.ori is the text the driver reads, values the spectrum in mean residue
// ellipticity at firstWl, firstWl + 1, ...; chosen the protein numbers (1..33)
// and removed the k of the dialog.
void writeWorkbenchInputs(const fs::path& dir, const std::string& sOri, int firstWl,
                          const std::vector<double>& values, const std::vector<int>& chosen,
                          int removed);

struct RunResult {
    int status = -1;  // exit status, or -1 when ended by a signal
    std::string err;  // what the program wrote on stderr
};

// Runs the program folder's varslc1 with args in dir.
RunResult runVarslc1(const fs::path& dir, const std::vector<std::string>& args = {"CON"});

// The workbench's Varselec analysis of a result file with the criterion
// totalMin..totalMax (percent): the five mean fractions of the listing, the
// retained count and the listing text. sOriDir holds the s.ori it reads.
struct Analysis {
    std::array<double, 5> mean{};  // fractions, not percent
    int kept = 0;
    std::string listing;
};
Analysis analyseWithWorkbench(const fs::path& result, const fs::path& sOriDir, int totalMin,
                              int totalMax);

}  // namespace varslc1test
