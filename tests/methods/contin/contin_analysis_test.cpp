// The analysis as a whole on the shipped reference set: the choice of the
// regularisation by the F-test, a known mixture of reference proteins
// recovered, and the report read by the workbench's own summary.
#include <gtest/gtest.h>

#include "contin_support.h"
#include "methods/contin/contin_analysis.h"
#include "methods/contin/contin_report.h"
#include "methods/contin/f_distribution.h"
#include "workbench/analysis/programs/summary_lines.h"
#include "workbench/refsets/contin_data.h"

namespace ellipton::contin {
namespace {

const ReferenceSet& shipped() {
    static const ReferenceSet set = parseReferenceSet(
        "CONTIN.REF", refsets::ContinReferenceText(test::sp175(), refsets::SolubleSource));
    return set;
}

std::size_t indexOf(const ReferenceSet& set, const std::string& code) {
    for (std::size_t j = 0; j < set.proteins.size(); ++j)
        if (set.proteins[j].code == code) return j;
    throw std::runtime_error("no protein " + code);
}

SampleSpectrum sampleOf(const Eigen::VectorXd& deltaEpsilon) {
    SampleSpectrum s;
    s.title = "sample";
    s.highWl = 240;
    s.lowWl = 240 - static_cast<int>(deltaEpsilon.size()) + 1;
    for (Eigen::Index i = 0; i < deltaEpsilon.size(); ++i)
        s.mre.push_back(deltaEpsilon(i) * MrePerDeltaEpsilon);
    return s;
}

TEST(FTest, ProbabilityToReject) {
    EXPECT_EQ(probabilityToReject(2.0, 2.0, 5, 51), 0.0);
    EXPECT_EQ(probabilityToReject(1.9, 2.0, 5, 51), 0.0);
    EXPECT_EQ(probabilityToReject(1e-3, 0.0, 5, 51), 1.0);
    // F = (3 - 2) / 2 * (51 - 5) / 5 = 4.6 with 5 and 46 degrees of freedom.
    EXPECT_DOUBLE_EQ(probabilityToReject(3.0, 2.0, 5, 51), fDistributionCdf(4.6, 5, 46));
    double previous = 0;
    for (double v : {2.01, 2.1, 2.5, 3.0, 5.0}) {
        const double p = probabilityToReject(v, 2.0, 7.5, 51);
        EXPECT_GT(p, previous) << v;
        previous = p;
    }
    // Fewer than one degree of freedom on either side still gives a test.
    EXPECT_DOUBLE_EQ(probabilityToReject(3.0, 2.0, 0.0, 51), fDistributionCdf(25.5, 1, 51));
    EXPECT_DOUBLE_EQ(probabilityToReject(3.0, 2.0, 50.5, 51),
                     fDistributionCdf(0.5 / 50.5, 50.5, 1));
}

TEST(FTest, ChoosesTheProbabilityNearestOneHalf) {
    EXPECT_EQ(chooseSolution({0, 0.2, 0.45, 0.58, 0.9}), 2u);
    EXPECT_EQ(chooseSolution({0, 0.25, 0.75, 1}), 1u);  // a tie keeps the smaller alpha
    EXPECT_EQ(chooseSolution({1, 1, 1}), 0u);
    EXPECT_THROW(chooseSolution({}), std::invalid_argument);
}

TEST(ContinAnalysis, ScanRunsFromTheFitToTheEqualMixture) {
    const ReferenceSet& set = shipped();
    const std::size_t lyso = indexOf(set, "LYSO");
    // Lysozyme with a little wavy "noise", so that no mixture fits exactly.
    Eigen::VectorXd y = set.deltaEpsilon.col(static_cast<Eigen::Index>(lyso));
    for (Eigen::Index i = 0; i < y.size(); ++i)
        y(i) += 0.15 * std::sin(1.7 * static_cast<double>(i));
    const ContinAnalysis a = analyseSample(sampleOf(y), set);
    const auto& sol = a.scan.solutions;
    ASSERT_GE(sol.size(), 20u);
    EXPECT_EQ(sol.front().probabilityToReject, 0.0);
    EXPECT_GT(sol.back().probabilityToReject, 0.999);
    for (std::size_t i = 1; i < sol.size(); ++i) {
        EXPECT_GT(sol[i].alpha, sol[i - 1].alpha);
        EXPECT_GE(sol[i].objective, sol[i - 1].objective * (1 - 1e-9)) << i;
        EXPECT_GE(sol[i].probabilityToReject, sol[i - 1].probabilityToReject - 1e-12) << i;
    }
    // The largest alpha is the equal mixture, whose fractions are the set's mean.
    StructureFractions mean{};
    for (const auto& p : set.proteins)
        for (int c = 0; c < StructureClassCount; ++c) mean[c] += p.fractions[c] / 50;
    for (int c = 0; c < StructureClassCount; ++c) EXPECT_NEAR(a.fractions.back()[c], mean[c], 1e-3);
    // The chosen solution is where the probability to reject crosses 0.5.
    const std::size_t c = a.scan.chosen;
    ASSERT_GT(c, 0u);
    ASSERT_LT(c + 1, sol.size());
    EXPECT_LE(sol[c - 1].probabilityToReject, 0.5);
    EXPECT_GE(sol[c + 1].probabilityToReject, 0.5);
    for (const auto& f : a.fractions) EXPECT_NEAR(f[Helix] + f[Sheet] + f[Remainder], 1.0, 0.03);
}

TEST(ContinAnalysis, RecoversAMixtureOfReferenceProteins) {
    const ReferenceSet& set = shipped();
    const struct {
        const char* code;
        double weight;
    } parts[] = {{"MYO1", 0.5}, {"CONA", 0.3}, {"UBIQ", 0.2}};
    Eigen::VectorXd y = Eigen::VectorXd::Zero(51);
    StructureFractions truth{};
    for (const auto& part : parts) {
        const std::size_t j = indexOf(set, part.code);
        y += part.weight * set.deltaEpsilon.col(static_cast<Eigen::Index>(j));
        for (int c = 0; c < StructureClassCount; ++c)
            truth[c] += part.weight * set.proteins[j].fractions[c];
    }
    const ContinAnalysis a = analyseSample(sampleOf(y), set);
    for (int c = 0; c < StructureClassCount; ++c)
        EXPECT_NEAR(a.chosenFractions()[c], truth[c], 0.03) << c;
}

TEST(ContinReport, TheWorkbenchSummaryReadsTheChosenFractions) {
    const ReferenceSet& set = shipped();
    const std::size_t cona = indexOf(set, "CONA");
    const Eigen::VectorXd y = 0.9 * set.deltaEpsilon.col(static_cast<Eigen::Index>(cona));
    const SampleSpectrum sample = sampleOf(y.head(41));  // 240 to 200 nm
    const ContinAnalysis a = analyseSample(sample, set);
    const std::string report = formatReport(sample, set, a);

    const StructureFractions& f = a.chosenFractions();
    char expected[128];
    std::snprintf(expected, sizeof expected, " CONTIN method           %6.3f  %5.3f%16s%6.3f\n",
                  f[Helix], f[Sheet], "", f[Remainder]);
    EXPECT_EQ(ContinSummaryLine(report), expected) << report;
    // One marker, and every alpha of the scan is listed.
    EXPECT_EQ(report.find("++  CHOSEN SOLUTION  "), report.rfind("++  CHOSEN SOLUTION  "));
    EXPECT_NE(report.find("PROB1 TO REJECT"), std::string::npos);
    for (const auto& s : a.scan.solutions) {
        char alpha[32];
        std::snprintf(alpha, sizeof alpha, "%10.3E", s.alpha);
        EXPECT_NE(report.find(alpha), std::string::npos) << alpha;
    }
}

TEST(ContinReport, FractionColumns) {
    const std::string line = fractionLine({0.312, 0.201, 0.487});
    EXPECT_EQ(line.substr(23, 6), " 0.312");
    EXPECT_EQ(line.substr(37, 5), "0.201");
    EXPECT_EQ(line.substr(50, 6), " 0.487");
    EXPECT_NE(line.find("FRACTION"), std::string::npos);
    EXPECT_EQ(fractionLine({1, 1, 1}).substr(37, 5), "1.000");
}

}  // namespace
}  // namespace ellipton::contin
