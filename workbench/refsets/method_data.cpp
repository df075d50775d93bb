#include "workbench/refsets/method_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "workbench/refsets/contin_data.h"
#include "workbench/refsets/k2d_data.h"
#include "workbench/refsets/tornal2_data.h"
#include "workbench/refsets/tornal3_data.h"
#include "workbench/refsets/varselec_data.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

const char* MethodName(Method method) {
    switch (method) {
        case Method::Tornal3:
            return "tornal3";
        case Method::Tornal2:
            return "tornal2";
        case Method::K2D:
            return "K2D";
        case Method::Contin:
            return "CONTIN";
        case Method::Varselec:
            return "Varselec";
    }
    return "";
}

namespace {

struct Needs {
    int highWl;
    int lowWl;
};

// The wavelengths each method's files need the set to cover.
Needs WavelengthNeeds(Method method, const ReferenceSet& set) {
    switch (method) {
        case Method::Tornal3:
            return {SetWindowHigh, SetWindowLow};
        case Method::K2D:
            return {k2d::LastWavelength, k2d::FirstWavelength};
        case Method::Contin:
            return {ContinHighWl, ContinLowWl};
        case Method::Tornal2:
        case Method::Varselec:
            break;
    }
    // Both fit where the sample and the references were measured: any range serves.
    return {set.firstWl, set.lastWl};
}

std::size_t DifferentProteins(const ReferenceSet& set) {
    std::vector<std::string> names;
    for (const Protein& p : set.proteins) names.push_back(p.name);
    std::sort(names.begin(), names.end());
    return static_cast<std::size_t>(std::unique(names.begin(), names.end()) - names.begin());
}

// The classes of each method, for the names of those a set cannot give.
std::vector<ClassRecipe> ClassesOf(Method method) {
    switch (method) {
        case Method::Tornal3:
            return Set5Classes();
        case Method::Tornal2:
            return Tornal2PpModel().classes;
        case Method::K2D:
            return K2dClasses();
        case Method::Contin:
            return ContinClasses();
        case Method::Varselec:
            return VarselecClasses();
    }
    return {};
}

double Rms(const ReferenceSet& set, std::size_t p, const SampleSpectrum& sample, int high,
           int low) {
    double sum = 0;
    int n = 0;
    for (int wl = high; wl >= low; --wl) {
        const double d =
            sample.deltaEpsilon[static_cast<std::size_t>(sample.firstWl - wl)] - set.At(p, wl);
        sum += d * d;
        ++n;
    }
    return std::sqrt(sum / n);
}

}  // namespace

std::string UnusableReason(const ReferenceSet& set, Method method) {
    const Needs needs = WavelengthNeeds(method, set);
    if (!set.Covers(needs.highWl, needs.lowWl))
        return std::string(MethodName(method)) + " needs reference spectra from " +
               std::to_string(needs.highWl) + " to " + std::to_string(needs.lowWl) +
               " nm; the set's run from " + std::to_string(set.firstWl) + " to " +
               std::to_string(set.lastWl) + " nm";
    if (method == Method::Varselec) {
        const std::size_t different = DifferentProteins(set);
        if (different < static_cast<std::size_t>(VarselecProteinCount))
            return "Varselec needs 33 different reference proteins; the set has " +
                   std::to_string(different);
    }
    return "";
}

std::vector<std::string> UnformedClasses(ClassScheme scheme, Method method) {
    return UnformedClasses(scheme, ClassesOf(method));
}

std::vector<std::size_t> AllProteins(const ReferenceSet& set) {
    std::vector<std::size_t> all(set.proteins.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

std::vector<std::size_t> NearestProteins(const ReferenceSet& set, const SampleSpectrum& sample,
                                         int highWl, int lowWl, std::size_t count) {
    std::vector<std::size_t> all = AllProteins(set);
    if (all.size() <= count) return all;
    const int sampleLast = sample.firstWl - static_cast<int>(sample.deltaEpsilon.size()) + 1;
    const int high = std::min({highWl, set.firstWl, sample.firstWl});
    const int low = std::max({lowWl, set.lastWl, sampleLast});
    if (sample.deltaEpsilon.empty() || high < low) {
        all.resize(count);
        return all;
    }
    std::vector<double> distance(all.size());
    for (std::size_t p : all) distance[p] = Rms(set, p, sample, high, low);
    // Ties go to the earlier protein, so that the choice does not depend on the sort.
    std::stable_sort(all.begin(), all.end(),
                     [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
    all.resize(count);
    std::sort(all.begin(), all.end());
    return all;
}

std::vector<std::size_t> SelfConsistentProteins(const ReferenceSet& set, Method method,
                                                const SampleSpectrum& sample) {
    const Needs window = method == Method::Tornal3 ? Needs{SetWindowHigh, SetWindowLow}
                                                   : Needs{set.firstWl, set.lastWl};
    return NearestProteins(set, sample, window.highWl, window.lowWl, SelfConsistentCapacity);
}

std::vector<DataFile> MethodFiles(const ReferenceSet& set, std::string_view title, Method method,
                                  const std::vector<std::size_t>& proteins) {
    if (const std::string reason = UnusableReason(set, method); !reason.empty())
        throw InvalidValue(reason);
    std::vector<DataFile> files;
    switch (method) {
        case Method::Tornal3:
            files.push_back(
                {"CDDATA.ORI",
                 CdDataText(set, title, "Set 5: AHel BSht Turn PP2 Unrd; window 240-185",
                            proteins)});
            files.push_back({"SSDATA.ORI", SsDataText(set, Set5Classes(), proteins)});
            if (FormsAll(set.scheme, Set3Classes())) {
                files.push_back(
                    {"CDDATA.37",
                     CdDataText(set, title, "Set 3: H(r) H(d) S(r) S(d) Trn Unrd; window 240-185",
                                proteins)});
                files.push_back({"SSDATA.37", SsDataText(set, Set3Classes(), proteins)});
            }
            break;
        case Method::Tornal2:
            files.push_back({Tornal2SpectraFile, Tornal2SpectraText(set, title, proteins)});
            for (const Tornal2Model* model : {&Tornal2PpModel(), &Tornal2KsModel()})
                if (FormsAll(set.scheme, model->classes))
                    files.push_back({model->file, Tornal2ModelText(set, title, *model, proteins)});
            break;
        case Method::K2D:
            files.push_back({"weights.dat", K2dWeightsText(set, title)});
            break;
        case Method::Contin:
            files.push_back({"CONTIN.REF", ContinReferenceText(set, title)});
            break;
        case Method::Varselec:
            files.push_back({"s.ori", VarselecSpectraText(set)});
            files.push_back({"ss.ori", VarselecStructuresText(set, title)});
            break;
    }
    return files;
}

}  // namespace ellipton::refsets
