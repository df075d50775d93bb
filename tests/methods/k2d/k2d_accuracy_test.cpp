// Leave-one-out accuracy of K2D on the 50 reference proteins: for each, maps
// trained without it (the shipped settings), its spectrum written as GD.DAT by
// the workbench's writer, the program run as a process, and the fractions read
// back as the workbench's summary reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "methods/k2d/k2d_test_support.h"
#include "methods/k2d/weights_file.h"
#include "support/fakes.h"
#include "workbench/refsets/k2d_data.h"

namespace ellipton::k2dtest {
namespace {

TEST(K2dAccuracy, LeaveOneOutAgainstTheCrystalStructures) {
    const k2d::TrainingSet all = refsets::K2dTrainingSet(sp175());
    const Eigen::Index proteins = all.spectra.rows();
    ASSERT_EQ(proteins, 50);
    double squares[3] = {0, 0, 0};
    for (Eigen::Index p = 0; p < proteins; ++p) {
        const std::string& name = sp175().proteins[static_cast<std::size_t>(p)].name;
        k2d::TrainingSet others;
        others.spectra.resize(proteins - 1, k2d::SpectrumPoints);
        others.structures.resize(proteins - 1, k2d::StructureClasses);
        for (Eigen::Index q = 0, row = 0; q < proteins; ++q) {
            if (q == p) continue;
            others.spectra.row(row) = all.spectra.row(q);
            others.structures.row(row++) = all.structures.row(q);
        }
        testing::TempDir dir;
        dir.write("weights.dat",
                  k2d::weightsText(k2d::trainEnsemble(others, k2d::shippedSettings())));
        dir.write("GD.DAT", workbenchGdDat(175, 240, [p](int wl) {
                      return meanResidueEllipticity(static_cast<std::size_t>(p), wl);
                  }));
        const ProcessResult run = runK2d(dir.path());
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const auto pieces = summaryPieces(readText(dir.path() / "TAUX.TXT"));
        for (int k = 0; k < 3; ++k) {
            const double error =
                std::stod(pieces[static_cast<std::size_t>(k)]) - all.structures(p, k);
            squares[k] += error * error;
        }
    }
    double rms[3];
    for (int k = 0; k < 3; ++k) rms[k] = std::sqrt(squares[k] / static_cast<double>(proteins));
    std::printf("K2D leave-one-out RMS error: helix %.3f, beta %.3f, rest %.3f\n", rms[0], rms[1],
                rms[2]);
    EXPECT_LT(rms[0], 0.10);
    EXPECT_LT(rms[1], 0.12);
}

}  // namespace
}  // namespace ellipton::k2dtest
