// Leave-one-out over the shipped reference proteins: each protein is estimated
// by an estimator that never saw it, and the estimate must be as accurate, and
// its uncertainty as honest, as the manual says. The figures printed here are
// the manual's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "estimate/shipped_references.h"
#include "workbench/estimate/best_estimate.h"

namespace ellipton::estimate {
namespace {

using testing::SampleOf;
using testing::ShippedReferences;

struct LeaveOneOut {
    Fractions rmsd{};
    std::array<int, ClassCount> withinTwo{};  // proteins within two standard uncertainties
};

LeaveOneOut RunLeaveOneOut(int shortWl) {
    const ReferenceSet& set = ShippedReferences();
    LeaveOneOut out;
    const std::size_t n = set.proteins.size();
    for (std::size_t left = 0; left < n; ++left) {
        ReferenceSet others = set;
        others.proteins.erase(others.proteins.begin() + static_cast<std::ptrdiff_t>(left));
        SampleSpectrum sample = SampleOf(set, left);
        const auto from = static_cast<std::ptrdiff_t>(shortWl - set.shortWl);
        sample.wavelengths.erase(sample.wavelengths.begin(), sample.wavelengths.begin() + from);
        sample.deltaEpsilon.erase(sample.deltaEpsilon.begin(), sample.deltaEpsilon.begin() + from);
        const BestEstimate e = BestEstimator(std::move(others)).estimate(sample);
        for (int c = 0; c < ClassCount; ++c) {
            const double error = e.fractions[c] - set.proteins[left].fractions[c];
            out.rmsd[c] += error * error / double(n);
            if (std::abs(error) <= 2 * e.uncertainty[c]) ++out.withinTwo[c];
        }
    }
    for (double& r : out.rmsd) r = std::sqrt(r);
    std::printf(
        "leave-one-out %d-240 nm: RMSD helix %.3f sheet %.3f turn %.3f other %.3f; "
        "within 2 u: %d %d %d %d of %zu\n",
        shortWl, out.rmsd[0], out.rmsd[1], out.rmsd[2], out.rmsd[3], out.withinTwo[0],
        out.withinTwo[1], out.withinTwo[2], out.withinTwo[3], n);
    return out;
}

TEST(LeaveOneOut, AccurateAndHonestOverTheShippedProteins) {
    struct Case {
        int shortWl;
        double helix, sheet;  // the RMSD it must not exceed
    };
    for (const Case c :
         {Case{175, 0.072, 0.076}, Case{180, 0.076, 0.076}, Case{190, 0.078, 0.077}}) {
        SCOPED_TRACE(c.shortWl);
        const LeaveOneOut r = RunLeaveOneOut(c.shortWl);
        EXPECT_LE(r.rmsd[Helix], c.helix);
        EXPECT_LE(r.rmsd[Sheet], c.sheet);
        // At least 80 % of the 50 within two standard uncertainties, and not
        // all of them (an uncertainty so wide that nothing falls outside says nothing).
        for (int cl = 0; cl < ClassCount; ++cl) {
            EXPECT_GE(r.withinTwo[cl], 40) << ClassNames[cl];
            EXPECT_LE(r.withinTwo[cl], 49) << ClassNames[cl];
        }
    }
}

}  // namespace
}  // namespace ellipton::estimate
