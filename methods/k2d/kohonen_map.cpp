#include "methods/k2d/kohonen_map.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "methods/k2d/deterministic_random.h"

namespace ellipton::k2d {

namespace {

double gridDistanceSquared(const KohonenMap& map, int a, int b) {
    const double dr = a / map.cols - b / map.cols;
    const double dc = a % map.cols - b % map.cols;
    return dr * dr + dc * dc;
}

// Geometric interpolation from first (progress 0) to last (progress 1).
double decay(double first, double last, double progress) {
    return first * std::pow(last / first, progress);
}

}  // namespace

UnitMatch bestMatchingUnit(const KohonenMap& map, const Eigen::VectorXd& spectrum) {
    const Eigen::VectorXd squares =
        (map.prototypes.rowwise() - spectrum.transpose()).rowwise().squaredNorm();
    Eigen::Index unit = 0;
    const double least = squares.minCoeff(&unit);
    return {static_cast<int>(unit), std::sqrt(least / static_cast<double>(spectrum.size()))};
}

KohonenMap trainMap(const TrainingSet& set, const MapSettings& settings, std::uint32_t seed) {
    const Eigen::Index proteins = set.spectra.rows();
    if (proteins == 0 || set.structures.rows() != proteins)
        throw std::invalid_argument("a map needs reference proteins with their structures");
    if (settings.rows < 1 || settings.cols < 1 || settings.epochs < 1)
        throw std::invalid_argument("a map needs at least one unit and one epoch");

    DeterministicRandom random(seed);
    KohonenMap map;
    map.rows = settings.rows;
    map.cols = settings.cols;
    map.prototypes.resize(map.units(), set.spectra.cols());
    // Each unit starts as a randomly drawn reference spectrum, so the map starts
    // inside the region the spectra occupy.
    for (int u = 0; u < map.units(); ++u)
        map.prototypes.row(u) = set.spectra.row(static_cast<Eigen::Index>(random.below(proteins)));

    std::vector<Eigen::Index> order(static_cast<std::size_t>(proteins));
    std::iota(order.begin(), order.end(), Eigen::Index{0});
    const double steps = static_cast<double>(settings.epochs) * static_cast<double>(proteins);
    double step = 0;
    // Work space of the presentations, made once: a set of hundreds of proteins
    // makes hundreds of thousands of them.
    Eigen::VectorXd pull(map.units());
    Eigen::RowVectorXd spectrum(set.spectra.cols());
    Eigen::VectorXd squares(map.units());
    for (int epoch = 0; epoch < settings.epochs; ++epoch) {
        random.shuffle(order);
        for (Eigen::Index p : order) {
            const double progress = step++ / steps;
            const double rate = decay(settings.firstRate, settings.lastRate, progress);
            const double radius = decay(settings.firstRadius, settings.lastRadius, progress);
            spectrum = set.spectra.row(p);
            squares = (map.prototypes.rowwise() - spectrum).rowwise().squaredNorm();
            Eigen::Index winner = 0;
            squares.minCoeff(&winner);
            for (int u = 0; u < map.units(); ++u)
                pull(u) = rate * std::exp(-gridDistanceSquared(map, u, static_cast<int>(winner)) /
                                          (2 * radius * radius));
            // Each prototype moves towards the spectrum by its pull.
            for (Eigen::Index j = 0; j < map.prototypes.cols(); ++j)
                for (Eigen::Index u = 0; u < map.prototypes.rows(); ++u)
                    map.prototypes(u, j) += pull(u) * (-map.prototypes(u, j) + spectrum(j));
        }
    }
    labelUnits(map, set);
    return map;
}

void labelUnits(KohonenMap& map, const TrainingSet& set) {
    const int units = map.units();
    std::vector<std::vector<Eigen::Index>> attracted(static_cast<std::size_t>(units));
    for (Eigen::Index p = 0; p < set.spectra.rows(); ++p)
        attracted[static_cast<std::size_t>(
                      bestMatchingUnit(map, set.spectra.row(p).transpose()).unit)]
            .push_back(p);

    map.labels = Eigen::MatrixXd::Zero(units, set.structures.cols());
    for (int u = 0; u < units; ++u) {
        double nearest = std::numeric_limits<double>::infinity();
        for (int v = 0; v < units; ++v)
            if (!attracted[static_cast<std::size_t>(v)].empty())
                nearest = std::min(nearest, gridDistanceSquared(map, u, v));
        Eigen::RowVectorXd sum = Eigen::RowVectorXd::Zero(set.structures.cols());
        double count = 0;
        for (int v = 0; v < units; ++v) {
            if (gridDistanceSquared(map, u, v) != nearest) continue;
            for (Eigen::Index p : attracted[static_cast<std::size_t>(v)]) {
                sum += set.structures.row(p);
                ++count;
            }
        }
        map.labels.row(u) = sum / count;
    }
}

}  // namespace ellipton::k2d
