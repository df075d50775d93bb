#include "workbench/refsets/k2d_data.h"

#include "methods/k2d/map_ensemble.h"
#include "methods/k2d/weights_file.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

const std::vector<ClassRecipe>& K2dClasses() {
    // Helix and beta count whole segments, ends included, as the other methods'.
    static const std::vector<ClassRecipe> classes = {
        {"helix", Quantity::Helix},
        {"beta", Quantity::Sheet},
        {"rest", Quantity::TurnAndOther},
    };
    return classes;
}

k2d::TrainingSet K2dTrainingSet(const ReferenceSet& set) {
    if (!set.Covers(k2d::LastWavelength, k2d::FirstWavelength))
        throw InvalidValue("the spectra must cover 240 to 200 nm");
    const auto proteins = static_cast<Eigen::Index>(set.proteins.size());
    k2d::TrainingSet training;
    training.spectra.resize(proteins, k2d::SpectrumPoints);
    training.structures.resize(proteins, k2d::StructureClasses);
    for (Eigen::Index p = 0; p < proteins; ++p) {
        const auto index = static_cast<std::size_t>(p);
        for (int i = 0; i < k2d::SpectrumPoints; ++i)
            training.spectra(p, i) =
                set.At(index, k2d::FirstWavelength + i) * MrePerDeltaEpsilon / 1000.0;
        for (int k = 0; k < k2d::StructureClasses; ++k)
            training.structures(p, k) =
                WrittenFraction(set.scheme, set.proteins[index], K2dClasses()[k]);
    }
    return training;
}

std::string K2dWeightsText(const ReferenceSet& set, std::string_view title) {
    return k2d::weightsText(k2d::trainEnsemble(K2dTrainingSet(set), k2d::shippedSettings()), title);
}

}  // namespace ellipton::refsets
