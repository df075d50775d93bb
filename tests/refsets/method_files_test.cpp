// What a reference set gives each method: the files' fixed layouts (checked on
// a two-protein fixture against expected files), the classes a four-class set
// cannot give, the wavelengths each method needs, the proteins closest to a
// sample, and the proteins' codes.
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "workbench/refsets/method_data.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/refsets/set_tables.h"
#include "workbench/refsets/tornal2_data.h"
#include "workbench/refsets/tornal3_data.h"

namespace ellipton::refsets {
namespace {

const std::string FixtureDir = std::string(ELLIPTON_SOURCE_DIR) + "/tests/data/fixtures";

using testing::ReadFile;

ReferenceSet TwoProteins() {
    return ReadReferenceSetFiles(FixtureDir + "/two_proteins_spectra.csv",
                                 FixtureDir + "/two_proteins_fractions.csv", {1, 500});
}

// A set of proteins whose spectra are flat at the given heights, highWl..lowWl.
ReferenceSet Flat(ClassScheme scheme, const std::vector<double>& heights, int highWl, int lowWl) {
    ReferenceSet set;
    set.scheme = scheme;
    set.firstWl = highWl;
    set.lastWl = lowWl;
    std::vector<std::string> names;
    for (std::size_t p = 0; p < heights.size(); ++p) {
        Protein protein;
        protein.name = "Protein " + std::to_string(p + 1);
        protein.deltaEpsilon.assign(static_cast<std::size_t>(highWl - lowWl + 1), heights[p]);
        protein.fractions = scheme == ClassScheme::FourClasses
                                ? std::vector<double>{0.4, 0.2, 0.1, 0.3}
                                : std::vector<double>{0.3, 0.1, 0.15, 0.05, 0.1, 0.3};
        names.push_back(protein.name);
        set.proteins.push_back(protein);
    }
    const std::vector<std::string> codes = ProteinCodes(names);
    for (std::size_t p = 0; p < codes.size(); ++p) set.proteins[p].code = codes[p];
    return set;
}

std::vector<std::string> Names(const std::vector<DataFile>& files) {
    std::vector<std::string> names;
    for (const DataFile& f : files) names.push_back(f.name);
    return names;
}

// --- Layouts ------------------------------------------------------------------

// Two measurements of one protein get distinct codes; 260..241 nm are 0.00 and
// 240 nm is value 21; a source "-0" is written 0.00; SSDATA of set 5 holds
// helix, sheet, turn, PP2 = 0, unordered and a sixth 0.
TEST(Layouts, TwoProteinFixtureGivesTheExpectedFiles) {
    const ReferenceSet set = TwoProteins();
    const std::vector<std::size_t> all = AllProteins(set);
    EXPECT_EQ(CdDataText(set, SolubleSource, "Set 5: AHel BSht Turn PP2 Unrd; window 240-185", all),
              ReadFile(FixtureDir + "/two_proteins.CDDATA"));
    EXPECT_EQ(SsDataText(set, Set5Classes(), all),
              ReadFile(FixtureDir + "/two_proteins_set5.SSDATA"));
    EXPECT_EQ(SsDataText(set, Set3Classes(), all),
              ReadFile(FixtureDir + "/two_proteins_set3.SSDATA"));
}

TEST(Layouts, ValueTooWideForF62IsRefused) {
    ReferenceSet set = TwoProteins();
    set.proteins[1].deltaEpsilon[5] = -123.45;
    EXPECT_THROW(CdDataText(set, "t", "t", AllProteins(set)), InvalidValue);
}

// A set measured to 180 nm only: 179 and 178 nm lie outside the window 240..185
// and are written as 0.00, and the title says so.
TEST(Layouts, CdDataMarksTheWavelengthsTheSetDidNotMeasure) {
    const ReferenceSet set = Flat(ClassScheme::FourClasses, {1.25}, 240, 180);
    const std::string text = CdDataText(set, "t", "Set 5", {0});
    EXPECT_NE(text.find(" Set 5; 260-241 nm, 179-178 nm unmeasured (0.00)\n"), std::string::npos);
    EXPECT_NE(text.find("  1.25  1.25  0.00  0.00\n"), std::string::npos) << text;
}

TEST(Layouts, Tornal2SpectraStopAt83Points) {
    const ReferenceSet set = Flat(ClassScheme::SixClasses, {1.0}, 260, 170);
    const std::string text = Tornal2SpectraText(set, "t", {0});
    EXPECT_NE(text.find("\n    1  260  178\n"), std::string::npos) << text;
}

// --- Classes and needs ----------------------------------------------------------

TEST(MethodFiles, AFourClassSetLeavesOutTheFilesOfSplitClasses) {
    const ReferenceSet four = Flat(ClassScheme::FourClasses, {1, 2}, 240, 175);
    const ReferenceSet six = Flat(ClassScheme::SixClasses, {1, 2}, 240, 175);
    const auto all = AllProteins(four);
    EXPECT_EQ(Names(MethodFiles(four, "t", Method::Tornal3, all)),
              (std::vector<std::string>{"CDDATA.ORI", "SSDATA.ORI"}));
    EXPECT_EQ(Names(MethodFiles(six, "t", Method::Tornal3, all)),
              (std::vector<std::string>{"CDDATA.ORI", "SSDATA.ORI", "CDDATA.37", "SSDATA.37"}));
    EXPECT_EQ(Names(MethodFiles(four, "t", Method::Tornal2, all)),
              (std::vector<std::string>{"cddata.t2", "ssdata.p2"}));
    // The pp2 model of both sets: helix, sheet, turn, PP2 = 0, unordered.
    EXPECT_EQ(MethodFiles(four, "t", Method::Tornal2, all)[1].text,
              MethodFiles(FoldedToFourClasses(six), "t", Method::Tornal2, all)[1].text);
}

TEST(MethodFiles, EachMethodNamesTheClassesNoSetGives) {
    const struct {
        Method method;
        std::vector<std::string> unformed;
    } cases[] = {
        {Method::Tornal3, {"PP2"}}, {Method::Tornal2, {"PP2"}},       {Method::K2D, {}},
        {Method::Contin, {}},       {Method::Varselec, {"PP sheet"}},
    };
    for (const auto& c : cases)
        for (ClassScheme scheme : {ClassScheme::SixClasses, ClassScheme::FourClasses})
            EXPECT_EQ(UnformedClasses(scheme, c.method), c.unformed) << MethodName(c.method);
    EXPECT_EQ(UnformedClasses(ClassScheme::FourClasses, Set3Classes()),
              (std::vector<std::string>{"H(r)", "H(d)", "S(r)", "S(d)"}));
}

TEST(MethodFiles, AMethodRefusesASetShortOfItsWavelengths) {
    const ReferenceSet set = Flat(ClassScheme::SixClasses, std::vector<double>(40, 1.0), 240, 195);
    EXPECT_EQ(UnusableReason(set, Method::K2D), "");
    EXPECT_EQ(UnusableReason(set, Method::Tornal2), "");
    EXPECT_EQ(UnusableReason(set, Method::Varselec), "");
    EXPECT_EQ(
        UnusableReason(set, Method::Contin),
        "CONTIN needs reference spectra from 240 to 190 nm; the set's run from 240 to 195 nm");
    EXPECT_NE(UnusableReason(set, Method::Tornal3).find("from 240 to 185 nm"), std::string::npos);
    EXPECT_THROW(MethodFiles(set, "t", Method::Contin, AllProteins(set)), InvalidValue);
}

TEST(MethodFiles, VarselecNeeds33DifferentProteins) {
    ReferenceSet set = Flat(ClassScheme::SixClasses, std::vector<double>(33, 1.0), 240, 178);
    EXPECT_EQ(UnusableReason(set, Method::Varselec), "");
    set.proteins[32].name = set.proteins[0].name;
    EXPECT_EQ(UnusableReason(set, Method::Varselec),
              "Varselec needs 33 different reference proteins; the set has 32");
}

// --- Proteins closest to a sample ---------------------------------------------

TEST(NearestProteins, TakesTheClosestOverTheSharedWavelengthsInSetOrder) {
    const ReferenceSet set = Flat(ClassScheme::FourClasses, {5, 1, 2, 3, 2}, 240, 180);
    // The sample is 2.2 from 230 to 200 nm; only 220..200 nm fall in the window.
    SampleSpectrum sample{230, std::vector<double>(31, 2.2)};
    EXPECT_EQ(NearestProteins(set, sample, 220, 185, 3), (std::vector<std::size_t>{2, 3, 4}));
    // A tie goes to the earlier protein.
    sample.deltaEpsilon.assign(31, 1.5);
    EXPECT_EQ(NearestProteins(set, sample, 220, 185, 2), (std::vector<std::size_t>{1, 2}));
    // No wavelength in common: the first ones.
    EXPECT_EQ(NearestProteins(set, sample, 250, 241, 2), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(NearestProteins(set, sample, 220, 185, 9).size(), 5u);
}

TEST(NearestProteins, TheSelfConsistentMethodsGetAtMost50) {
    std::vector<double> heights;
    for (int p = 0; p < 60; ++p) heights.push_back(p * 0.1);
    const ReferenceSet set = Flat(ClassScheme::FourClasses, heights, 240, 180);
    const SampleSpectrum sample{240, std::vector<double>(61, 0.0)};
    const auto chosen = SelfConsistentProteins(set, Method::Tornal3, sample);
    ASSERT_EQ(chosen.size(), 50u);
    EXPECT_EQ(chosen.back(), 49u);
    const std::string spectra = MethodFiles(set, "t", Method::Tornal2, chosen)[0].text;
    EXPECT_NE(spectra.find("\n   50  240  180\n"), std::string::npos);
}

// --- Codes ------------------------------------------------------------------------

TEST(ProteinCodes, ShippedProteinsKeepTheirCodesAndOthersGetDistinctOnes) {
    EXPECT_EQ(
        ProteinCodes({"Myoglobin", "Aldolase B", "Aldolase", "Aldolase B", "Myoglobin", "Myoglobin",
                      "A-1", "Ca++-ATPase, AlF4 State"}),
        (std::vector<std::string>{"MYO1", "ALD2", "ALDO", "ALD3", "MYO2", "MYOG", "A1XX", "CAAT"}));
}

TEST(JoinedSets, KeepTheWavelengthsBothMeasured) {
    const ReferenceSet a = Flat(ClassScheme::FourClasses, {1, 2}, 240, 175);
    const ReferenceSet b = Flat(ClassScheme::FourClasses, {3}, 245, 180);
    const ReferenceSet joined = Joined(a, b);
    EXPECT_EQ(joined.firstWl, 240);
    EXPECT_EQ(joined.lastWl, 180);
    ASSERT_EQ(joined.proteins.size(), 3u);
    EXPECT_EQ(joined.proteins[2].deltaEpsilon.size(), 61u);
    // The first set's "Protein 1" and the second's are two proteins with two codes.
    EXPECT_NE(joined.proteins[0].code, joined.proteins[2].code);
    EXPECT_THROW(Joined(a, Flat(ClassScheme::SixClasses, {1}, 240, 175)), InvalidValue);
}

}  // namespace
}  // namespace ellipton::refsets
