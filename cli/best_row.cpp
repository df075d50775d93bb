#include "cli/best_row.h"

#include <algorithm>
#include <array>

#include "workbench/estimate/fraction_checks.h"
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

estimate::SampleSpectrum BestEstimateSample(const Spectrum& spectrum) {
    const NanometreGrid& grid = spectrum.perNanometre;
    estimate::SampleSpectrum sample;
    sample.wavelengths = grid.wavelengths;
    for (double v : grid.values) sample.deltaEpsilon.push_back(v / ellipton::MrePerDeltaEpsilon);
    return sample;
}

// Polyproline II counts as other, as in the references.
std::array<std::optional<double>, estimate::ClassCount> FourClasses(const MethodResult& row) {
    std::array<std::optional<double>, estimate::ClassCount> f{row.helix, row.sheet, row.turn,
                                                              row.other};
    if (row.pp2) f[estimate::Other] = row.other.value_or(0) + *row.pp2;
    return f;
}

std::optional<estimate::OtherEstimate> AsOtherEstimate(const MethodResult& row) {
    if (!row.helix && !row.sheet) return std::nullopt;
    return estimate::OtherEstimate{row.method, FourClasses(row)};
}

estimate::MethodRow AsMethodRow(const MethodResult& row, const estimate::SampleSpectrum& sample) {
    estimate::MethodRow out;
    out.method = row.method;
    out.fractions = FourClasses(row);
    if (row.uncertainty) out.uncertainty = *row.uncertainty;
    out.nrmsd = row.nrmsd;
    if (!row.fitted.empty()) out.rebuilt = estimate::OnSampleScale(row.fitted, sample);
    const estimate::NamedFraction named[] = {{"helix", row.helix},
                                             {"sheet", row.sheet},
                                             {"turn", row.turn},
                                             {"polyproline II", row.pp2},
                                             {"other", row.other}};
    out.flags = estimate::FractionFlags(named);
    out.note = row.note;
    return out;
}

void LoadBestEstimator(MethodSettings& settings) {
    const refsets::PreparedSet* set = settings.referenceSet;
    try {
        settings.bestEstimator = std::make_shared<const estimate::BestEstimator>(
            !set || set->shipped() ? estimate::LoadReferenceSet(settings.appDir)
                                   : estimate::FromReferenceSet(set->set()));
    } catch (const estimate::ReferenceSetError& e) {
        settings.bestUnavailable = e.what();
    }
}

std::vector<MethodResult> BestEstimateRows(const Spectrum& spectrum, const MethodSettings& settings,
                                           ProcessLauncher& launcher) {
    std::vector<MethodResult> others;
    for (const MethodInfo& m : AnalysisMethods()) {
        if (m.method == AnalysisMethod::Best || m.method == AnalysisMethod::Helix222) continue;
        for (MethodResult& r : RunMethod(m, spectrum, settings, launcher))
            others.push_back(std::move(r));
    }
    std::vector<MethodResult> rows{BestRow(spectrum, settings, launcher, others)};
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

estimate::MethodComparison CompareMethods(const Spectrum& spectrum,
                                          std::shared_ptr<const BasisSpectra> leastSquaresBasis,
                                          const std::string& appDir,
                                          refsets::PreparedSet* referenceSet) {
    MethodSettings settings{appDir, std::nullopt, BatchRunFolders(), nullptr, {}};
    settings.referenceSet = referenceSet;
    settings.leastSquaresBasis = std::move(leastSquaresBasis);
    LoadBestEstimator(settings);
    PosixProcessLauncher launcher(ConsoleFileName);
    estimate::MethodComparison out;
    out.referenceSet =
        referenceSet ? referenceSet->description() : refsets::PreparedSet().description();
    out.sample = BestEstimateSample(spectrum);
    for (const MethodResult& r : BestEstimateRows(spectrum, settings, launcher))
        out.rows.push_back(AsMethodRow(r, out.sample));
    return out;
}

MethodResult BestRow(const Spectrum& spectrum, const MethodSettings& settings,
                     ProcessLauncher& launcher, std::span<const MethodResult> earlier) {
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
            rows = RunMethod(*info, spectrum, settings, launcher);
        }
        for (const MethodResult& row : rows)
            if (auto o = AsOtherEstimate(row)) others.push_back(std::move(*o));
    }
    try {
        const estimate::BestEstimate e =
            settings.bestEstimator->estimate(BestEstimateSample(spectrum), others);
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
