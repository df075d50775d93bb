// Leave-one-out accuracy of varslc1 with the shipped reference set: each of the 50
// SP175 spectra (175..240 nm) is analysed as the workbench does it (its input
// writers, the program run as a process, its own Varselec analysis of the
// result) against a reference set that the generator rebuilds without that
// protein (without both measurements of a protein measured twice). Settings are
// those a user starts with: all 33 proteins chosen, k = 2 and the analysis's
// default criterion, totals of 10..110 %.
//
// A spectrum for which the analysis keeps no combination gets no estimate: the
// user sees no listing. It counts as a failure, with the whole of each class as
// its error, never as a spectrum left out.
//
// Each spectrum is then analysed once more, divided by the mean total of its
// combinations: what a user gets who corrects the spectrum's magnitude by the
// total the program reports. That run shows whether the fractions are right in
// proportion, which the sum rule cannot tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "varslc1_support.h"
#include "workbench/refsets/varselec_data.h"

namespace varslc1test {
namespace {

using ellipton::testing::TempDir;
namespace refsets = ellipton::refsets;

constexpr int DefaultTotalMin = 10;
constexpr int DefaultTotalMax = 110;

// Root-mean-square errors of helix, sheet, turn and other.
struct Errors {
    double squares[4] = {0, 0, 0, 0};
    int count = 0;
    void add(const double (&estimate)[4], const double (&truth)[4]) {
        for (int c = 0; c < 4; ++c) squares[c] += std::pow(estimate[c] - truth[c], 2);
        ++count;
    }
    double rms(int c) const { return std::sqrt(squares[c] / count); }
    std::string text() const {
        char buf[128];
        std::snprintf(buf, sizeof buf, "helix %.3f, sheet %.3f, turn %.3f, other %.3f", rms(0),
                      rms(1), rms(2), rms(3));
        return buf;
    }
};

// The totals of a COMB2.OP's combinations (characters 42..46 of each line from
// the first combination on), as the workbench's analysis reads them.
std::vector<double> combinationTotals(const std::string& comb2) {
    std::vector<double> totals;
    std::istringstream lines(comb2);
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
        started = started || line.rfind("       1  ", 0) == 0;
        if (started && line.size() >= 46) totals.push_back(std::atof(line.substr(41, 5).c_str()));
    }
    return totals;
}

struct Outcome {
    Analysis analysis;
    std::vector<double> totals;
};

// Analyses spectrum p, multiplied by scale, against the set without that protein.
Outcome analyseLeftOut(std::size_t p, double scale, const std::vector<int>& chosen) {
    const auto& all = sources();
    const std::string& name = all.proteins[p].name;
    refsets::ReferenceSet ref = all;
    std::erase_if(ref.proteins, [&](const refsets::Protein& q) { return q.name == name; });
    TempDir dir;
    writeText(dir.path() / "s.ori", refsets::VarselecSpectraText(ref));
    writeText(dir.path() / "ss.ori", refsets::VarselecStructuresText(ref, refsets::SolubleSource));
    std::vector<double> spectrum = sourceSpectrum(p);
    for (double& v : spectrum) v *= scale;
    writeWorkbenchInputs(dir.path(), readText(dir.path() / "s.ori"), 175, spectrum, chosen, 2);
    const RunResult r = runVarslc1(dir.path());
    if (r.status != 0) throw std::runtime_error(name + ": " + r.err);
    fs::copy_file(dir.path() / "COMB2.OP", dir.path() / "sample.OUT");
    return {analyseWithWorkbench(dir.path() / "sample.OUT", dir.path(), DefaultTotalMin,
                                 DefaultTotalMax),
            combinationTotals(readText(dir.path() / "COMB2.OP"))};
}

TEST(Varslc1Accuracy, LeaveOneOutAgainstTheCrystalStructures) {
    const auto& all = sources();
    std::vector<int> chosen;
    for (int i = 1; i <= refsets::VarselecProteinCount; ++i) chosen.push_back(i);
    Errors everySpectrum, estimated, corrected;
    std::string failures;
    int correctedFailures = 0;
    for (std::size_t p = 0; p < all.proteins.size(); ++p) {
        const std::string& name = all.proteins[p].name;
        const auto& f = all.proteins[p].fractions;
        const double truth[4] = {f[refsets::HelixRegular] + f[refsets::HelixDistorted],
                                 f[refsets::StrandRegular] + f[refsets::StrandDistorted],
                                 f[refsets::Turn], f[refsets::Other]};
        const auto estimateOf = [](const Analysis& a) {
            return std::array<double, 4>{a.mean[0], a.mean[1] + a.mean[2], a.mean[3], a.mean[4]};
        };
        const double nothing[4] = {0, 0, 0, 0};

        const Outcome plain = analyseLeftOut(p, 1.0, chosen);
        ASSERT_EQ(plain.totals.size(), 528u) << name;
        const auto [lowest, highest] =
            std::minmax_element(plain.totals.begin(), plain.totals.end());
        double meanTotal = 0;
        for (double t : plain.totals) meanTotal += t / static_cast<double>(plain.totals.size());
        if (plain.analysis.kept == 0) {
            char range[64];
            std::snprintf(range, sizeof range, " (totals %.3f..%.3f)", *lowest, *highest);
            failures += (failures.empty() ? "" : ", ") + name + range;
            // The sum rule fails these spectra for being too strong, not too weak.
            EXPECT_GT(*lowest, DefaultTotalMax / 100.0) << name;
            everySpectrum.add(nothing, truth);
        } else {
            const auto e = estimateOf(plain.analysis);
            const double estimate[4] = {e[0], e[1], e[2], e[3]};
            everySpectrum.add(estimate, truth);
            estimated.add(estimate, truth);
        }

        const Outcome rescaled = analyseLeftOut(p, 1.0 / meanTotal, chosen);
        if (rescaled.analysis.kept == 0) {
            ++correctedFailures;
            corrected.add(nothing, truth);
            continue;
        }
        const auto e = estimateOf(rescaled.analysis);
        const double estimate[4] = {e[0], e[1], e[2], e[3]};
        corrected.add(estimate, truth);
    }
    const int failed = everySpectrum.count - estimated.count;
    std::printf("varslc1 leave-one-out RMS error, %d spectra: %s\n", everySpectrum.count,
                everySpectrum.text().c_str());
    std::printf("  of the %d with an estimate: %s\n", estimated.count, estimated.text().c_str());
    std::printf("  no combination within %d..%d %%: %d: %s\n", DefaultTotalMin, DefaultTotalMax,
                failed, failures.c_str());
    std::printf("  each spectrum divided by its mean total: %s (%d without an estimate)\n",
                corrected.text().c_str(), correctedFailures);
    // The fault catchers sit just above the measured figures (data/README.md):
    // the spectra the sum rule fails dominate the error over all spectra, and
    // sheet stays above 0.11 even where an estimate is given.
    EXPECT_LE(failed, 9);
    EXPECT_LT(everySpectrum.rms(0), 0.17);
    EXPECT_LT(everySpectrum.rms(1), 0.16);
    EXPECT_LT(estimated.rms(0), 0.09);
    EXPECT_LT(estimated.rms(1), 0.13);
    // With its magnitude corrected every spectrum gets an estimate, and the
    // fractions reach what the method promises.
    EXPECT_EQ(correctedFailures, 0);
    EXPECT_LT(corrected.rms(0), 0.10);
    EXPECT_LT(corrected.rms(1), 0.12);
}

}  // namespace
}  // namespace varslc1test
