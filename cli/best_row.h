// The best estimate's row of ellipton-cli analyze: the spectrum's estimate with
// its standard uncertainties, widened by the disagreement of the methods it
// weighs (run here unless their rows are already at hand), and its warnings in
// the note.
#pragma once

#include <span>

#include "cli/method_runs.h"

namespace ellipton::cli {

// The methods whose answers widen the best estimate's uncertainty where they disagree.
std::span<const AnalysisMethod> MethodsTheBestEstimateWeighs();

// The spectrum as the best estimate takes it: the active spectrum at one point
// per nanometre, in delta-epsilon.
estimate::SampleSpectrum BestEstimateSample(const Workspace& ws);

// One method's row as the best estimate weighs it (nothing for a row without values).
std::optional<estimate::OtherEstimate> AsOtherEstimate(const MethodResult& row);

MethodResult BestRow(const Workspace& ws, const MethodSettings& settings, ProcessLauncher& launcher,
                     std::span<const MethodResult> earlier);

}  // namespace ellipton::cli
