// The maps: deterministic training, the labelling of units, and the estimate
// of a reference protein's own spectrum.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "methods/k2d/deterministic_random.h"
#include "methods/k2d/k2d_test_support.h"
#include "methods/k2d/map_ensemble.h"
#include "methods/k2d/weights_file.h"
#include "workbench/refsets/k2d_data.h"

namespace ellipton::k2d {
namespace {

const TrainingSet& referenceSet() {
    static const TrainingSet set = refsets::K2dTrainingSet(k2dtest::sp175());
    return set;
}

TEST(DeterministicRandom, KnownDrawsForAFixedSeed) {
    // The draws are part of the shipped weights: a change here changes weights.dat.
    DeterministicRandom random(5489);
    EXPECT_EQ(random.below(1000), 814u);
    std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7};
    random.shuffle(items);
    EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), 8u);
    for (int i = 0; i < 1000; ++i) {
        const double u = random.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_LT(random.below(3), 3u);
    }
}

TEST(TrainEnsemble, SameSeedSameWeightsOtherSeedOtherWeights) {
    EnsembleSettings settings = shippedSettings();
    settings.maps = 3;
    const std::string first = weightsText(trainEnsemble(referenceSet(), settings));
    EXPECT_EQ(weightsText(trainEnsemble(referenceSet(), settings)), first);
    settings.seed += 1000;
    EXPECT_NE(weightsText(trainEnsemble(referenceSet(), settings)), first);
}

// A row of three units whose prototypes are flat spectra at 0, 5 and 10; two
// proteins sit on the end units. The middle unit attracts none and lies as
// near to both: it takes their mean.
TEST(LabelUnits, UnitWithoutProteinsTakesItsNearestUnitsProteins) {
    KohonenMap map;
    map.rows = 1;
    map.cols = 3;
    map.prototypes.resize(3, SpectrumPoints);
    for (int u = 0; u < 3; ++u) map.prototypes.row(u).setConstant(5.0 * u);
    TrainingSet set;
    set.spectra.resize(2, SpectrumPoints);
    set.spectra.row(0).setConstant(0.4);
    set.spectra.row(1).setConstant(9.0);
    set.structures.resize(2, StructureClasses);
    set.structures.row(0) << 0.8, 0.0, 0.2;
    set.structures.row(1) << 0.0, 0.6, 0.4;
    labelUnits(map, set);
    EXPECT_TRUE(map.labels.row(0).isApprox(set.structures.row(0)));
    EXPECT_TRUE(map.labels.row(1).isApprox(Eigen::RowVector3d(0.4, 0.3, 0.3)));
    EXPECT_TRUE(map.labels.row(2).isApprox(set.structures.row(1)));

    // A third protein on the middle unit: the unit is labelled with it alone.
    set.spectra.conservativeResize(3, Eigen::NoChange);
    set.structures.conservativeResize(3, Eigen::NoChange);
    set.spectra.row(2).setConstant(5.5);
    set.structures.row(2) << 0.1, 0.2, 0.7;
    labelUnits(map, set);
    EXPECT_TRUE(map.labels.row(1).isApprox(set.structures.row(2)));
}

TEST(BestMatchingUnit, DistanceIsTheRootMeanSquareDifferencePerWavelength) {
    KohonenMap map;
    map.rows = 1;
    map.cols = 2;
    map.prototypes.resize(2, SpectrumPoints);
    map.prototypes.row(0).setConstant(-3.0);
    map.prototypes.row(1).setConstant(2.0);
    const UnitMatch match = bestMatchingUnit(map, Eigen::VectorXd::Constant(SpectrumPoints, 0.5));
    EXPECT_EQ(match.unit, 1);
    EXPECT_DOUBLE_EQ(match.distance, 1.5);
}

// Each reference protein's own spectrum, on maps trained with it, lands on
// units labelled near its own structure: its unit's label includes the
// protein itself and the proteins the map found most like it.
TEST(TrainEnsemble, OwnSpectrumLandsOnAUnitLabelledNearItsStructure) {
    const MapEnsemble ensemble = trainEnsemble(referenceSet(), shippedSettings());
    const TrainingSet& set = referenceSet();
    double squares[2] = {0, 0};
    for (Eigen::Index p = 0; p < set.spectra.rows(); ++p) {
        const StructureEstimate e = estimateStructure(ensemble, set.spectra.row(p).transpose());
        SCOPED_TRACE(k2dtest::sp175().proteins[static_cast<std::size_t>(p)].name);
        for (int k = 0; k < 2; ++k) {
            const double error = e.fractions(k) - set.structures(p, k);
            EXPECT_LT(std::abs(error), 0.2);
            squares[k] += error * error;
        }
        EXPECT_LE(e.distance, ensemble.reference.largest + 1e-12);
    }
    const auto proteins = static_cast<double>(set.spectra.rows());
    EXPECT_LT(std::sqrt(squares[0] / proteins), 0.06);
    EXPECT_LT(std::sqrt(squares[1] / proteins), 0.06);
}

}  // namespace
}  // namespace ellipton::k2d
