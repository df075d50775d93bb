#include "cli/best_row.h"

#include <algorithm>
#include <array>

#include "workbench/state/number_text.h"

namespace ellipton::cli {

namespace {

constexpr std::array kWeighed = {AnalysisMethod::Tornal3, AnalysisMethod::K2d,
                                 AnalysisMethod::Contin};

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

}  // namespace

std::span<const AnalysisMethod> MethodsTheBestEstimateWeighs() {
    return kWeighed;
}

estimate::SampleSpectrum BestEstimateSample(const Workspace& ws) {
    const NanometreGrid& grid = ws.spectra.analysed().perNanometre;
    estimate::SampleSpectrum sample;
    sample.wavelengths = grid.wavelengths;
    for (double v : grid.values) sample.deltaEpsilon.push_back(v / estimate::MrePerDeltaEpsilon);
    return sample;
}

std::optional<estimate::OtherEstimate> AsOtherEstimate(const MethodResult& row) {
    if (!row.helix && !row.sheet) return std::nullopt;
    estimate::OtherEstimate other{row.method, {row.helix, row.sheet, row.turn, row.other}};
    // Polyproline II counts as other, as in the references.
    if (row.pp2) other.fractions[estimate::Other] = row.other.value_or(0) + *row.pp2;
    return other;
}

MethodResult BestRow(const Workspace& ws, const MethodSettings& settings, ProcessLauncher& launcher,
                     std::span<const MethodResult> earlier) {
    MethodResult r;
    r.method = "best";
    if (!settings.bestEstimator) {
        r.note = settings.bestUnavailable;
        return r;
    }
    std::vector<estimate::OtherEstimate> others;
    for (AnalysisMethod m : kWeighed) {
        const auto info = std::find_if(AnalysisMethods().begin(), AnalysisMethods().end(),
                                       [m](const MethodInfo& i) { return i.method == m; });
        std::vector<MethodResult> rows;
        const auto done = std::find_if(earlier.begin(), earlier.end(), [&](const MethodResult& e) {
            return e.method == info->name;
        });
        if (done != earlier.end()) {
            rows.push_back(*done);
        } else if (MethodAvailable(*info, settings.appDir)) {
            Workspace copy = ws;
            rows = RunMethod(*info, copy, settings, launcher);
        }
        for (const MethodResult& row : rows)
            if (auto o = AsOtherEstimate(row)) others.push_back(std::move(*o));
    }
    try {
        const estimate::BestEstimate e =
            settings.bestEstimator->estimate(BestEstimateSample(ws), others);
        r.helix = e.fractions[estimate::Helix];
        r.sheet = e.fractions[estimate::Sheet];
        r.turn = e.fractions[estimate::Turn];
        r.other = e.fractions[estimate::Other];
        r.total = *r.helix + *r.sheet + *r.turn + *r.other;
        r.nrmsd = e.nrmsd;
        r.fitted = e.fitted;
        r.uncertainty = e.uncertainty;
        std::vector<std::string> notes;
        for (const estimate::SelfMatch& m : e.selfMatches)
            notes.push_back(estimate::SelfMatchMessage(m));
        for (const std::string& w : e.warnings) notes.push_back(w);
        r.note = Joined(notes);
    } catch (const estimate::EstimateError& e) {
        r.note = e.what();
    }
    return r;
}

}  // namespace ellipton::cli
