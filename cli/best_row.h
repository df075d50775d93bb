// The best estimate's row of ellipton-cli analyze: the spectrum's estimate with
// its standard uncertainties, widened by the disagreement of the methods it
// weighs (run here unless their rows are already at hand), and its warnings in
// the note.
#pragma once

#include <span>

#include "cli/method_runs.h"
#include "workbench/estimate/method_table.h"

namespace ellipton::cli {

// The methods whose answers widen the best estimate's uncertainty where they disagree.
std::span<const AnalysisMethod> MethodsTheBestEstimateWeighs();

// The spectrum as the best estimate takes it: the active spectrum at one point
// per nanometre, in delta-epsilon.
estimate::SampleSpectrum BestEstimateSample(const Spectrum& spectrum);

// One method's row as the best estimate weighs it (nothing for a row without values).
std::optional<estimate::OtherEstimate> AsOtherEstimate(const MethodResult& row);

// The best estimate's references into settings: the proteins of the chosen
// reference set, or the program folder's for the shipped one; or the reason
// they cannot be read (bestUnavailable).
void LoadBestEstimator(MethodSettings& settings);

// One method's row in the best-estimate window's format: polyproline II counted
// as other, the rebuilt spectrum on the sample's scale, its flags in plain words.
estimate::MethodRow AsMethodRow(const MethodResult& row, const estimate::SampleSpectrum& sample);

// Fit > Best estimate's rows for the spectrum: the best estimate first,
// then every other method (helix222, which needs the chain length, left out),
// by the same calls as the command; an absent program's row says so.
std::vector<MethodResult> BestEstimateRows(const Spectrum& spectrum, const MethodSettings& settings,
                                           ProcessLauncher& launcher);

// The same for the workbench, with the programs and data of appDir, the
// least-squares basis and the reference set chosen (none: the shipped one), in
// the window's format, which names the set. Blocks while the programs run.
estimate::MethodComparison CompareMethods(const Spectrum& spectrum,
                                          std::shared_ptr<const BasisSpectra> leastSquaresBasis,
                                          const std::string& appDir,
                                          refsets::PreparedSet* referenceSet = nullptr);

MethodResult BestRow(const Spectrum& spectrum, const MethodSettings& settings,
                     ProcessLauncher& launcher, std::span<const MethodResult> earlier);

}  // namespace ellipton::cli
