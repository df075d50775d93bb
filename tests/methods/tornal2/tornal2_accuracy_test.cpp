// tornal2 over the 50 SP175 proteins, leave-one-out: each protein's measured
// spectrum (as mean residue ellipticity, the way the workbench holds it) goes
// through the workbench's own test.dat writer and is analysed, as a process,
// against reference data the generator rebuilt without that protein (both
// measurements of a protein measured twice are left out).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "methods/tornal2/tornal2_test_support.h"
#include "tornal3/tornal3_support.h"

namespace {

using namespace ellipton::refsets;

struct Errors {
    double helix, sheet, turn, other;
};

Errors leaveOneOut(const char* modelFile) {
    const ReferenceSet& all = t2test::sourceProteins();
    const bool sixClasses = std::string(modelFile) == "ssdata.ks";
    double squares[4] = {0, 0, 0, 0};
    const int count = static_cast<int>(all.proteins.size());
    for (int p = 0; p < count; ++p) {
        const Protein& sample = all.proteins[p];
        ReferenceSet rest = all;
        rest.proteins.clear();
        for (const Protein& q : all.proteins)
            if (q.name != sample.name) rest.proteins.push_back(q);
        t3test::TempDir dir("tornal2-loo");
        t2test::writeReferenceSet(dir.path(), rest, modelFile);
        std::vector<double> mre;
        for (int wl = all.lastWl; wl <= all.firstWl; ++wl) mre.push_back(all.At(p, wl) * 3300.0);
        t3test::writeFile(dir / "test.dat", t2test::workbenchTestDat(all.lastWl, all.firstWl, mre));
        const t3test::RunResult r = t3test::runProgram(dir.path(), "tornal2");
        EXPECT_TRUE(r.orderly()) << sample.code << ": " << r.err;
        const std::vector<double> e = t2test::averageFields(t3test::readFile(dir / "output"));
        EXPECT_EQ(e.size(), 7u) << sample.code << " has no average";
        if (e.size() != 7u) return {1, 1, 1, 1};
        const auto& f = sample.fractions;
        const double truth[4] = {f[HelixRegular] + f[HelixDistorted],
                                 f[StrandRegular] + f[StrandDistorted], f[Turn], f[Other]};
        const double estimate[4] = {e[0], e[1], e[2], e[4]};
        for (int k = 0; k < 4; ++k) squares[k] += std::pow(estimate[k] - truth[k], 2);
        // The six-class model leaves the PP2 column blank.
        EXPECT_EQ(std::isnan(e[3]), sixClasses) << sample.code;
    }
    Errors rms{std::sqrt(squares[0] / count), std::sqrt(squares[1] / count),
               std::sqrt(squares[2] / count), std::sqrt(squares[3] / count)};
    std::printf(
        "tornal2 %s, leave-one-out RMS error: helix %.3f, sheet %.3f, turn %.3f, other %.3f\n",
        modelFile, rms.helix, rms.sheet, rms.turn, rms.other);
    return rms;
}

TEST(Tornal2Accuracy, LeaveOneOutWithThePp2Model) {
    const Errors rms = leaveOneOut("ssdata.p2");
    EXPECT_LT(rms.helix, 0.10);
    EXPECT_LT(rms.sheet, 0.12);
}

TEST(Tornal2Accuracy, LeaveOneOutWithTheKabschSanderModel) {
    // Helix and sheet are here sums of two estimated classes each.
    const Errors rms = leaveOneOut("ssdata.ks");
    EXPECT_LT(rms.helix, 0.11);
    EXPECT_LT(rms.sheet, 0.12);
}

}  // namespace
