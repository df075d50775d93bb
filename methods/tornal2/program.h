// One run of tornal2 in its working folder: test.dat and ssdata from the folder,
// the reference spectra from the folder or the program folder, the report
// `output` written whole, or an InputError and no report.
#pragma once

#include <string>

#include "methods/common/comparison_file.h"
#include "methods/tornal2/reference_data.h"
#include "methods/tornal2/test_dat.h"
#include "workbench/analysis/program_result.h"

namespace ellipton::tornal2 {

inline constexpr const char* InputFileName = "test.dat";
inline constexpr const char* OutputFileName = "output";
// The sample beside the spectrum rebuilt from the average solution, in
// tornal3_mod's layout of the same file; the workbench reads only `output`.
inline constexpr const char* ComparisonFileName = methods::ComparisonFileName;

// Fewer wavelengths than singular vectors cannot carry the solutions.
inline constexpr int MinPoints = 8;

// The report of the analysis of these inputs; InputError naming the file when
// they do not fit together (no common wavelengths, too few proteins). When
// comparison is given it receives the CalcCD.OUT text (empty when no solution
// was accepted).
// When result is given it receives RESULT.TSV's content: the average
// fractions by class, the rebuilt spectrum and its NRMSD, or the note that no
// solution passed.
std::string analyseInputs(const TestDat& input, const StructureModel& model,
                          const ReferenceSpectra& spectra, std::string* comparison = nullptr,
                          ProgramResult* result = nullptr);

// CalcCD.OUT, one line per wavelength from longWl down.
std::string comparisonText(int longWl, const std::vector<double>& sample,
                           const std::vector<double>& rebuilt);

// Reads the inputs in the working folder, writes `output` (removing a stale one first).
void runInWorkingFolder();

}  // namespace ellipton::tornal2
