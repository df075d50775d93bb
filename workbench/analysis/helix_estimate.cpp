// Helix content from the ellipticity at 222 nm: H = 100 * theta / thetaMax with
// thetaMax = -39500 * (1 - 2.57 / N) for a chain of N residues.
#include "workbench/analysis/helix_estimate.h"

#include <cmath>

#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"

namespace ellipton {

double HelixPercent(double theta, int n) {
    const double thetaMax = -39500.0 * (1.0 - 2.57 / n);
    const double h = 100.0 * theta / thetaMax;
    return std::floor(h * 1000.0 + 0.5) / 1000.0;
}

std::optional<double> EllipticityAt222(const Spectrum& sp) {
    // The point nearest to 222 nm; a spectrum that ends before it or starts
    // after it has no value there.
    const double index = sp.step > 0 ? RoundHalfEven((222.0 - sp.firstWavelength) / sp.step) : -1.0;
    if (index < 0 || index >= sp.pointCount()) return std::nullopt;
    return sp.values[static_cast<std::size_t>(index)];
}

}  // namespace ellipton
