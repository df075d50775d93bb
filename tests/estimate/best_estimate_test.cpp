// The best estimate on the shipped references: the set as read (six classes
// folded into four), the self-match, the wavelength window and its warnings and
// refusals, and the uncertainty widening where the estimate is on weaker ground.
#include <gtest/gtest.h>

#include <cmath>

#include "estimate/shipped_references.h"
#include "workbench/estimate/best_estimate.h"
#include "workbench/refsets/named_sets.h"

namespace ellipton::estimate {
namespace {

using testing::IndexOf;
using testing::SampleOf;
using testing::ShippedReferences;

bool AnyWarningHas(const BestEstimate& e, const std::string& words) {
    for (const std::string& w : e.warnings)
        if (w.find(words) != std::string::npos) return true;
    return false;
}

TEST(ReferenceSetReading, FoldsTheSixClassesIntoFourAndKeepsTheNames) {
    const ReferenceSet& set = ShippedReferences();
    ASSERT_EQ(set.proteins.size(), 50u);
    EXPECT_EQ(set.longWl, 240);
    EXPECT_EQ(set.shortWl, 175);
    const ReferenceProtein& aldolase = set.proteins[IndexOf(set, "Aldolase")];
    // Sources: regular 0.30 + distorted 0.16 helix, 0.08 + 0.06 strand, turn 0.10, other 0.30.
    EXPECT_NEAR(aldolase.fractions[Helix], 0.46, 1e-9);
    EXPECT_NEAR(aldolase.fractions[Sheet], 0.14, 1e-9);
    EXPECT_NEAR(aldolase.fractions[Turn], 0.10, 1e-9);
    EXPECT_NEAR(aldolase.fractions[Other], 0.30, 1e-9);
    EXPECT_NEAR(set.at(0, 240), -0.89, 1e-9);
    EXPECT_NEAR(set.at(0, 175), 0.57, 1e-9);
}

TEST(ReferenceSetReading, RefusesFilesOfDifferentProteinsNamingTheFile) {
    const std::string spectra = " t\n 1 241 240\n AAAA One\n 1 2\n";
    const std::string structures = " t\n 1 2\n H S\n 1 2\n BBBB 0.5 0.5\n";
    try {
        ParseReferenceSet("cddata.t2", spectra, "ssdata.ks", structures);
        FAIL() << "no error";
    } catch (const ReferenceSetError& e) {
        EXPECT_NE(std::string(e.what()).find("ssdata.ks"), std::string::npos) << e.what();
    }
    EXPECT_THROW(LoadReferenceSet("/nonexistent-folder"), ReferenceSetError);
}

// A chosen set's proteins reach the estimate as the shipped files give them:
// the soluble tables give the very set the program folder's files do.
TEST(ReferenceSets, TheSolubleTablesGiveTheShippedSet) {
    const ReferenceSet& shipped = ShippedReferences();
    const ReferenceSet chosen =
        FromReferenceSet(refsets::ReadSolubleSet(ELLIPTON_SOURCE_DIR "/data/sources"));
    EXPECT_EQ(chosen.longWl, shipped.longWl);
    EXPECT_EQ(chosen.shortWl, shipped.shortWl);
    ASSERT_EQ(chosen.proteins.size(), shipped.proteins.size());
    for (std::size_t p = 0; p < chosen.proteins.size(); ++p) {
        SCOPED_TRACE(shipped.proteins[p].name);
        EXPECT_EQ(chosen.proteins[p].code, shipped.proteins[p].code);
        EXPECT_EQ(chosen.proteins[p].name, shipped.proteins[p].name);
        EXPECT_EQ(chosen.proteins[p].deltaEpsilon, shipped.proteins[p].deltaEpsilon);
        for (int c = 0; c < ClassCount; ++c)
            EXPECT_NEAR(chosen.proteins[p].fractions[c], shipped.proteins[p].fractions[c], 1e-12);
    }
}

TEST(SelfMatch, NamesTheReferenceItIsAndLeavesItOut) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    const std::size_t lysozyme = IndexOf(set, "Lysozyme");
    const BestEstimate e = estimator.estimate(SampleOf(set, lysozyme));
    ASSERT_EQ(e.selfMatches.size(), 1u);
    EXPECT_EQ(e.selfMatches[0].name, "Lysozyme");
    EXPECT_EQ(e.selfMatches[0].structure, set.proteins[lysozyme].fractions);
    EXPECT_EQ(e.referencesUsed, 49);
    // Left out, the protein cannot answer for itself: the estimate is that of
    // the other 49, not its own structure read back.
    EXPECT_GT(std::abs(e.fractions[Helix] - set.proteins[lysozyme].fractions[Helix]) +
                  std::abs(e.fractions[Sheet] - set.proteins[lysozyme].fractions[Sheet]),
              0.01);
}

TEST(SelfMatch, CatchesASecondMeasurementOfTheSameProteinButNoOtherProtein) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    // Myoglobin was measured twice; either measurement matches both.
    const BestEstimate myoglobin = estimator.estimate(SampleOf(set, IndexOf(set, "Myoglobin")));
    ASSERT_EQ(myoglobin.selfMatches.size(), 2u);
    EXPECT_EQ(myoglobin.selfMatches[1].name, "Myoglobin");
    EXPECT_EQ(myoglobin.referencesUsed, 48);
    // Halfway between two different proteins is neither.
    SampleSpectrum mix = SampleOf(set, IndexOf(set, "Concanavalin A"));
    const SampleSpectrum other = SampleOf(set, IndexOf(set, "Hemoglobin"));
    for (std::size_t i = 0; i < mix.deltaEpsilon.size(); ++i)
        mix.deltaEpsilon[i] = 0.5 * (mix.deltaEpsilon[i] + other.deltaEpsilon[i]);
    EXPECT_TRUE(estimator.estimate(mix).selfMatches.empty());
}

SampleSpectrum Cut(const SampleSpectrum& s, int shortWl, int longWl) {
    SampleSpectrum out;
    for (int wl = shortWl; wl <= longWl; ++wl) {
        out.wavelengths.push_back(wl);
        // Outside the references' range the values continue as a flat line.
        const int inside = std::clamp(wl, 175, 240);
        out.deltaEpsilon.push_back(s.deltaEpsilon[static_cast<std::size_t>(inside - 175)]);
    }
    return out;
}

TEST(Window, UsesTheWavelengthsSharedWithTheReferencesAndSaysWhatItLeftOut) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    const SampleSpectrum full = SampleOf(set, IndexOf(set, "Concanavalin A"));
    struct Case {
        int shortWl, longWl;
        int usedShort, usedLong;
        const char* warning;  // nullptr: no range warning
    };
    const Case cases[] = {
        {175, 240, 175, 240, nullptr},
        {180, 240, 180, 240, nullptr},
        {190, 240, 190, 240, "stops at 190 nm"},
        {200, 235, 200, 235, "stops at 200 nm"},
        {170, 260, 175, 240, "outside it are not used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shortWl) + "-" + std::to_string(c.longWl));
        const BestEstimate e = estimator.estimate(Cut(full, c.shortWl, c.longWl));
        EXPECT_EQ(e.shortWl, c.usedShort);
        EXPECT_EQ(e.longWl, c.usedLong);
        EXPECT_EQ(e.fitted.wavelengths.size(), std::size_t(c.usedLong - c.usedShort + 1));
        if (c.warning)
            EXPECT_TRUE(AnyWarningHas(e, c.warning));
        else
            EXPECT_TRUE(e.warnings.empty());
    }
}

TEST(Window, RefusesSpectraItCannotUse) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    const SampleSpectrum full = SampleOf(set, 0);
    SampleSpectrum gap = full;
    gap.deltaEpsilon[20] = std::nan("");
    SampleSpectrum zero = full;
    for (double& v : zero.deltaEpsilon) v = 0;
    const std::pair<SampleSpectrum, const char*> cases[] = {
        {Cut(full, 205, 240), "needs at least 200-230 nm"},
        {Cut(full, 180, 225), "needs at least 200-230 nm"},
        {gap, "no finite value at 195 nm"},
        {zero, "zero everywhere"},
        {SampleSpectrum{}, "no values"},
    };
    for (const auto& [sample, words] : cases) {
        try {
            estimator.estimate(sample);
            ADD_FAILURE() << "no error for " << words;
        } catch (const EstimateError& e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST(Uncertainty, GrowsOutsideTheReferencesSpanAndWhenTheFitIsPoor) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    SampleSpectrum mix = SampleOf(set, IndexOf(set, "Concanavalin A"));
    const SampleSpectrum other = SampleOf(set, IndexOf(set, "Hemoglobin"));
    for (std::size_t i = 0; i < mix.deltaEpsilon.size(); ++i)
        mix.deltaEpsilon[i] = 0.5 * (mix.deltaEpsilon[i] + other.deltaEpsilon[i]);
    const BestEstimate plain = estimator.estimate(mix);

    SampleSpectrum tripled = mix;  // far along the references' own directions
    for (double& v : tripled.deltaEpsilon) v *= 3;
    SampleSpectrum bumped = mix;  // a shape no reference has
    for (std::size_t i = 0; i < bumped.deltaEpsilon.size(); ++i)
        bumped.deltaEpsilon[i] += 6 * std::sin(double(i) / 2);
    for (const auto& [sample, words] : {std::pair{tripled, "outside the span"},
                                        std::pair{bumped, "rebuild this spectrum poorly"}}) {
        const BestEstimate e = estimator.estimate(sample);
        EXPECT_TRUE(AnyWarningHas(e, words)) << words;
        for (int c = 0; c < ClassCount; ++c)
            EXPECT_GT(e.uncertainty[c], 1.4 * plain.uncertainty[c]) << words << " class " << c;
    }
    EXPECT_TRUE(plain.warnings.empty());
}

TEST(Uncertainty, GrowsWhereTheOtherMethodsDisagreeAndOnlyThere) {
    const ReferenceSet& set = ShippedReferences();
    const BestEstimator estimator(set);
    const SampleSpectrum sample = SampleOf(set, IndexOf(set, "Hemoglobin"));
    const BestEstimate alone = estimator.estimate(sample);
    const double helix = alone.fractions[Helix], sheet = alone.fractions[Sheet];

    const OtherEstimate agreeing[] = {{"tornal3", {helix + 0.03, sheet - 0.02, {}, {}}},
                                      {"contin", {helix - 0.04, sheet, {}, {}}}};
    const BestEstimate agreed = estimator.estimate(sample, agreeing);
    EXPECT_EQ(agreed.uncertainty, alone.uncertainty);
    EXPECT_EQ(agreed.fractions, alone.fractions);  // the others widen, never move, the estimate

    const OtherEstimate disagreeing[] = {{"tornal3", {helix + 0.3, sheet, {}, {}}},
                                         {"k2d", {helix + 0.3, sheet + 0.01, {}, {}}}};
    const BestEstimate disputed = estimator.estimate(sample, disagreeing);
    EXPECT_GT(disputed.uncertainty[Helix], 1.4 * alone.uncertainty[Helix]);
    EXPECT_EQ(disputed.uncertainty[Sheet], alone.uncertainty[Sheet]);
    EXPECT_EQ(disputed.uncertainty[Turn], alone.uncertainty[Turn]);  // no method states turn
    EXPECT_TRUE(AnyWarningHas(disputed,
                              "The other methods (tornal3 and k2d) disagree with the "
                              "estimate on helix (by 0.30)"));
}

}  // namespace
}  // namespace ellipton::estimate
