// Each analysis method run on one loaded spectrum without a window: the
// workbench's own fit and helix estimate, and the analysis programs run in a
// private folder from the same input writers, their results read by the same
// readers as the workbench's summary, and the spectrum each method rebuilt.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/analysis/fitted_spectrum.h"
#include "workbench/analysis/runner.h"
#include "workbench/estimate/best_estimate.h"
#include "workbench/platform/process.h"
#include "workbench/refsets/set_session.h"
#include "workbench/state/basis_spectra.h"
#include "workbench/state/spectrum.h"

namespace ellipton::cli {

// Where a program run by the batch writes its console output, in its run folder.
inline constexpr const char* ConsoleFileName = ProgramConsoleFile;

enum class AnalysisMethod { LeastSquares, Helix222, Tornal3, Tornal2, K2d, Contin, Varselec, Best };

struct MethodInfo {
    AnalysisMethod method;
    const char* name;                // as --method takes it
    const ExternalProgram* program;  // nullptr: the workbench's own
    // For a program that learns from a reference set, which one it is there.
    std::optional<refsets::Method> learns = std::nullopt;
};

// Every method, in the order of --method all.
std::span<const MethodInfo> AnalysisMethods();
const MethodInfo* FindMethod(std::string_view name);

// One row of the result: fractions as fractions, nothing where the method has
// no such class or gave no value; the note says why a value is missing.
struct MethodResult {
    std::string method;
    std::optional<double> helix, sheet, turn, pp2, other, total, nrmsd;
    FittedSpectrum fitted;  // empty when the method rebuilds no spectrum
    std::string note;
    // Standard uncertainties of helix, sheet, turn and other, for a method that states them.
    std::optional<std::array<double, 4>> uncertainty;
};

struct MethodSettings {
    std::string appDir;           // the program folder: programs and their data
    std::optional<int> residues;  // chain length for helix222
    std::string runFolders;       // where the run folders are made (empty: the temporary folder)
    // The best estimate's references, loaded once per command; nothing when
    // they could not be read (bestUnavailable says why).
    std::shared_ptr<const estimate::BestEstimator> bestEstimator;
    std::string bestUnavailable;
    // The reference set the programs learn from (none: the program folder's).
    refsets::PreparedSet* referenceSet = nullptr;
    // The least-squares fit's basis spectra (DATA.CD's); none: DATA.CD could
    // not be read, and the lsq rows say there is nothing to fit with.
    std::shared_ptr<const BasisSpectra> leastSquaresBasis = nullptr;
};

// Where a batch makes its run folders: TMPDIR when it is set, otherwise a
// memory file system (/dev/shm) where there is one to write to, otherwise the
// temporary folder. On a disk-backed /tmp, making, filling and removing a
// folder per run cost some programs (K2D with its 260 kB of weights) most of
// their own run time again; a batch keeps no failed run's folder, so nothing
// stays behind in memory.
std::string BatchRunFolders();

// The method names of its rows: one per reference set for lsq ("lsq-fasman",
// ...), its own name for the others.
std::vector<std::string> RowNames(const MethodInfo& method);

// Whether the method's program (if it has one) is in the program folder.
bool MethodAvailable(const MethodInfo& method, const std::string& appDir);

// Runs the method on the spectrum, each program with its settings at their
// defaults. Least squares gives one row per reference set, the others one.
// Failures end up in the rows' notes, never as exceptions. The best estimate
// runs the methods it weighs itself unless their rows are among `earlier`
// (rows of the same spectrum).
std::vector<MethodResult> RunMethod(const MethodInfo& method, const Spectrum& spectrum,
                                    const MethodSettings& settings, ProcessLauncher& launcher,
                                    std::span<const MethodResult> earlier = {});

}  // namespace ellipton::cli
