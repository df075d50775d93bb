// The concentration calculator against hand computations of each method.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "processing/error_of.h"
#include "workbench/processing/concentration.h"
#include "workbench/processing/processing_error.h"

namespace ellipton {
namespace {

using ::testing::DoubleNear;
using ::testing::HasSubstr;

constexpr double kWater = 18.01528;

ConcentrationInput Input(ConcentrationMethod method, double absorbance, double pathCm = 1) {
    ConcentrationInput in;
    in.method = method;
    in.absorbance = absorbance;
    in.pathCm = pathCm;
    return in;
}

std::string ErrorOf(const ConcentrationInput& in) {
    return testing::ErrorOf([&] { ConcentrationFromAbsorbance(in); });
}

TEST(ProteinSequence, ReadsLettersIgnoringLayoutAndRefusesOthers) {
    const ProteinSequence s = ProteinSequence::parse(" 1 gw\nY 10 ");
    EXPECT_EQ(s.residues, "GWY");
    EXPECT_NEAR(s.molecularWeight(), 57.0519 + 186.2132 + 163.1760 + kWater, 1e-9);
    EXPECT_NEAR(s.meanResidueWeight(), s.molecularWeight() / 2, 1e-9);

    for (const char* bad : {"GWXY", "GW*"}) {
        EXPECT_THAT(testing::ErrorOf([&] { ProteinSequence::parse(bad); }),
                    HasSubstr("at character 3"))
            << bad;
    }
    EXPECT_THROW(ProteinSequence::parse("G"), ProcessingError);
}

TEST(ConcentrationFromAbsorbance, EachMethodAsComputedByHand) {
    const ProteinSequence awy = ProteinSequence::parse("AWY");
    const double mwAwy = awy.molecularWeight();
    const ProteinSequence pap = ProteinSequence::parse("PAP");
    struct Case {
        const char* what;
        ConcentrationInput in;
        double mgPerMl;
    };
    ConcentrationInput scopes = Input(ConcentrationMethod::A205Scopes, 0.62, 0.1);
    ConcentrationInput scopes280 = scopes;
    scopes280.a280 = 0.0155;  // ε205 = 27 + 120 × 0.0155 / 0.62 = 30
    ConcentrationInput anthis = Input(ConcentrationMethod::A205AnthisClore, 0.3204);
    anthis.sequence = awy;
    ConcentrationInput kuipers = Input(ConcentrationMethod::A214KuipersGruppen, 0.4583);
    kuipers.sequence = pap;
    ConcentrationInput pace = Input(ConcentrationMethod::A280Pace, 0.5);
    pace.tryptophans = 2;
    pace.tyrosines = 3;
    pace.cystines = 1;
    pace.molecularWeight = 10000;
    ConcentrationInput molar = Input(ConcentrationMethod::GivenMolarCoefficient, 1, 0.5);
    molar.molecularWeight = 20000;
    molar.coefficient = 40000;
    ConcentrationInput mass = Input(ConcentrationMethod::GivenMassCoefficient, 0.9);
    mass.coefficient = 1.5;
    const Case cases[] = {
        {"Scopes, ε205 31", scopes, 0.62 / (31 * 0.1)},
        {"Scopes with A280", scopes280, 0.62 / (30 * 0.1)},
        // 2 peptide bonds × 2780 + Trp 20400 + Tyr 6080 = 32040
        {"Anthis & Clore", anthis, 0.3204 / 32040 * mwAwy},
        // 2 × 923 + N-terminal Pro 30 + Ala 32 + Pro in the chain 2675 = 4583
        {"Kuipers & Gruppen", kuipers, 0.4583 / 4583 * pap.molecularWeight()},
        // 2 × 5500 + 3 × 1490 + 125 = 15595
        {"Pace", pace, 0.5 / 15595 * 10000},
        {"given molar ε", molar, 1 / (40000 * 0.5) * 20000},
        {"given ε per mg/mL", mass, 0.6},
    };
    for (const Case& c : cases)
        EXPECT_THAT(ConcentrationFromAbsorbance(c.in).mgPerMl, DoubleNear(c.mgPerMl, 1e-9))
            << c.what;
}

TEST(ConcentrationFromAbsorbance, PaceCountsComeFromTheSequence) {
    ConcentrationInput in = Input(ConcentrationMethod::A280Pace, 0.5);
    in.sequence = ProteinSequence::parse("WWYAC");
    const ProteinSequence& s = *in.sequence;
    const Concentration c = ConcentrationFromAbsorbance(in);
    EXPECT_NEAR(c.mgPerMl, 0.5 / (2 * 5500 + 1490) * s.molecularWeight(), 1e-9);
    EXPECT_THAT(c.how, HasSubstr("2 Trp, 1 Tyr, 0 cystines"));
}

TEST(ConcentrationFromAbsorbance, ResidueMolarityFromTheSequenceOrTheMrw) {
    ConcentrationInput in = Input(ConcentrationMethod::GivenMassCoefficient, 1);
    in.coefficient = 1;
    EXPECT_FALSE(ConcentrationFromAbsorbance(in).residueMolar);
    in.mrw = 110;
    EXPECT_NEAR(*ConcentrationFromAbsorbance(in).residueMolar, 1.0 / 110, 1e-12);
    in.sequence = ProteinSequence::parse("GGGG");  // the sequence's M / (N - 1) wins
    EXPECT_NEAR(*ConcentrationFromAbsorbance(in).residueMolar, 1.0 / ((4 * 57.0519 + kWater) / 3),
                1e-12);
}

TEST(ConcentrationFromAbsorbance, NamesWhatAMethodMisses) {
    using M = ConcentrationMethod;
    struct Case {
        ConcentrationInput in;
        const char* message;
    };
    ConcentrationInput noAromatics = Input(M::A280Pace, 1);
    noAromatics.tryptophans = 0;
    noAromatics.tyrosines = 0;
    ConcentrationInput molarWithoutWeight = Input(M::GivenMolarCoefficient, 1);
    molarWithoutWeight.coefficient = 5000;
    const Case cases[] = {
        {Input(M::A205AnthisClore, 1), "give it"},
        {Input(M::A214KuipersGruppen, 1), "give it"},
        {Input(M::A280Pace, 1), "the sequence or the Trp and Tyr counts"},
        {noAromatics, "hardly absorbs at 280 nm"},
        {molarWithoutWeight, "molecular weight"},
        {Input(M::GivenMassCoefficient, 1), "extinction coefficient is missing"},
        {Input(M::A205Scopes, 0), "absorbance must be above 0"},
        {Input(M::A205Scopes, 1, 0), "path length must be above 0"},
    };
    for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.in), HasSubstr(c.message));
}

}  // namespace
}  // namespace ellipton
