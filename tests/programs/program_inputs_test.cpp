// The input files of the analysis programs, byte for byte.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>

#include "support/spectra.h"
#include "workbench/analysis/programs/program_inputs.h"
#include "workbench/state/errors.h"

namespace ellipton {
namespace {

// A spectrum at one point per nanometre, as a load leaves it.
void SetSpectrum(SpectrumSet& spectra, int first, int last,
                 const std::function<double(int)>& value) {
    testing::Analyse(spectra, testing::NanometreSpectrum("/data/LYSO.ASC", first, last, value));
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(DeltaEpsilonLines, PatternAndBlanks) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    // 16 points, 200..215 nm: delta epsilon 0, 10, -0.5, then 1.234, 9.999, ...
    const double de[16] = {0, 10, -0.5, 1.234, 9.999, -12.345, 0.005, 3, 4, 5, 6, 7, 8, 9, 2, 1};
    SetSpectrum(spectra, 200, 215, [&](int wl) { return de[wl - 200] * 3300; });
    const auto lines = DeltaEpsilonLines(spectra.analysed());
    ASSERT_EQ(lines.size(), 2u);  // 15 values, then 1
    // From the last point down: 1, 2, 9, 8, 7, 6, 5, 4, 3, 0.005, -12.345, 9.999, 1.234, -0.5, 10
    EXPECT_EQ(lines[0],
              "  1.00  2.00  9.00  8.00  7.00  6.00  5.00  4.00  3.00  0.01 -12.35  10.00  1.23"
              " -0.50 10.00");
    EXPECT_EQ(lines[1], "  0.00");
    SetSpectrum(spectra, 200, 214, [&](int wl) { return de[wl - 200] * 3300; });
    EXPECT_EQ(DeltaEpsilonLines(spectra.analysed()).size(), 1u);
}

TEST(Tornal3Input, WholeFileFor178To260) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 178, 260, [](int wl) { return (wl - 219) * 330.0; });  // -12.3 .. 12.3
    const std::string text = Tornal3Input(spectra.analysed());
    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 11u + 6u + 3u);
    EXPECT_EQ(lines[2], "       0        5      0       0       1 ");
    EXPECT_EQ(lines[5], " SAMPLE INPUT:  /data/LYSO.ASC");
    EXPECT_EQ(lines[8], "     260.00000    178.00000    1");
    EXPECT_EQ(lines[11].substr(0, 18), "  4.10  4.00  3.90");
    EXPECT_EQ(lines[16], " -3.40 -3.50 -3.60 -3.70 -3.80 -3.90 -4.00 -4.10");
    for (int i = 11; i <= 15; ++i) EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '.'), 15);
    EXPECT_EQ(std::count(lines[16].begin(), lines[16].end(), '.'), 8);
    EXPECT_EQ(lines[19], "        0");
    EXPECT_EQ(text.back(), '\n');
}

TEST(Tornal2TestDat, HeaderLinesAndNulLine) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    choices.tornal2.tolerance = 10;
    choices.tornal2.iterations = 10;
    choices.tornal2.classCount = 5;
    SetSpectrum(spectra, 200, 260, [](int) { return 0.0; });
    const auto lines = SplitLines(Tornal2TestDat(spectra.analysed(), choices.tornal2));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], " TEST");
    EXPECT_EQ(lines[1], "  61   5   1.000    .1      .000  10    .002    .250     .150");
    EXPECT_EQ(lines[2], " 260.00000 200.00000    1    0");
    EXPECT_EQ(lines[3], " TEST");
    EXPECT_EQ(lines.size(), 4u + 5u + 1u);  // 61 values: 4 lines of 15 and one of 1
    EXPECT_EQ(lines.back(), std::string(1, '\0'));
}

TEST(K2dInput, OnlyTwoHundredToTwoFortyDividedByAThousand) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 178, 260, [](int wl) {
        return wl == 200 ? -12345.678 : wl == 240 ? 2500 : 0;
    });
    const auto lines = SplitLines(K2dInput(spectra.analysed()));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], "-12.345678");
    EXPECT_EQ(lines[1], " 0");
    EXPECT_EQ(lines[40], " 2.5");
    SetSpectrum(spectra, 205, 240, [](int) { return 1000.0; });
    EXPECT_EQ(SplitLines(K2dInput(spectra.analysed())).size(), 36u);
}

TEST(ContinInput, CardImagesFor178To260) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 178, 260, [](int wl) {
        return wl == 240 ? -12000 : wl == 239 ? 2500 : 0;
    });
    const std::string text = ContinInput(spectra.analysed());
    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 11u + 1u + 8u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(lines[i].size(), 76u) << i;
    EXPECT_EQ(lines[0], " TEST DATA SET 1 - FOR CD PACKAGE" + std::string(76 - 33, ' '));
    EXPECT_EQ(lines[10].substr(0, 4), " END");
    EXPECT_EQ(lines[11], " NSTEND   51 " + std::string(10, ' ') + "240." + std::string(11, ' ') +
                             "190." + std::string(34, ' '));
    EXPECT_EQ(lines[12].substr(0, 27), "  -12000.    2500.       0.");
    EXPECT_EQ(lines[19], "       0.       0.");  // 191 and 190 nm, no line break
    EXPECT_NE(text.back(), '\n');
}

TEST(ContinInput, PartialRangeStartsAtItsHighestWavelength) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 195, 238, [](int wl) { return wl; });
    const auto lines = SplitLines(ContinInput(spectra.analysed()));
    EXPECT_EQ(lines[11].substr(0, 13), " NSTEND   44 ");
    EXPECT_EQ(lines[11].substr(23, 4), "238.");
    EXPECT_EQ(lines[11].substr(38, 4), "195.");
    EXPECT_EQ(lines[12], "     238.     237.     236.     235.     234.     233.     232." +
                             std::string(13, ' '));
}

TEST(Varselec, SDtaKeepsTheSpectrumsLinesAndReadsTheNames) {
    std::string sOri;
    for (int r = 1; r <= 33; ++r) {
        sOri += "protein " + std::to_string(r) + "\r\n";
        for (int wl = 178; wl <= 260; ++wl) sOri += std::to_string(wl) + "\r\n";
    }
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 190, 240, [](int) { return 0.0; });
    const auto lines = SplitLines(VarselecSDta(spectra.analysed(), sOri, choices.varselec));
    ASSERT_EQ(lines.size(), 33u * 51u);  // a name and 50 values (190..239) per record
    EXPECT_EQ(lines[0], "protein 1");
    EXPECT_EQ(lines[1], "190");
    EXPECT_EQ(lines[50], "239");
    EXPECT_EQ(choices.varselec.RefProteinName(33), "protein 33");
    EXPECT_THROW(
        VarselecSDta(spectra.analysed(), sOri.substr(0, sOri.size() / 2), choices.varselec),
        UnexpectedEnd);
}

TEST(Varselec, NDtaBDtaComctl) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 190, 240, [](int wl) {
        return wl == 190 ? -12000 : wl == 191 ? 3300 : 1650;
    });
    EXPECT_EQ(VarselecNDta(spectra.analysed()), "   33  190.0 240.0   1.0   50   5\n");
    const auto b = SplitLines(VarselecBDta(spectra.analysed()));
    ASSERT_EQ(b.size(), 51u);  // the file name and 50 values (190..239)
    EXPECT_EQ(b[0], "/data/LYSO.ASC");
    EXPECT_EQ(b[1], "-3.63636");
    EXPECT_EQ(b[2], "1.");
    EXPECT_EQ(b[3], ".5");

    choices.varselec.ChosenCount = 33;
    choices.varselec.RemoveCount = 2;
    choices.varselec.CombinationCount = 528;
    for (int i = 1; i <= 33; ++i) choices.varselec.ChosenProtein(i) = static_cast<std::int16_t>(i);
    const std::string c = VarselecComctl(choices.varselec);
    const auto lines = SplitLines(c);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "   33   31      1    528");
    EXPECT_EQ(lines[1],
              "  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 ");
    EXPECT_EQ(lines[2], " 26 27 28 29 30 31 32 33");
    EXPECT_NE(c.back(), '\n');
    choices.varselec.ChosenCount = 26;
    EXPECT_EQ(SplitLines(VarselecComctl(choices.varselec)).back(), " 26");
}

TEST(ProgramInputs, CommaLocaleChangesNothing) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    SetSpectrum(spectra, 178, 260, [](int wl) { return (wl - 219) * 123.4; });
    choices.tornal2.tolerance = 10;
    const std::string before = Tornal3Input(spectra.analysed()) +
                               Tornal2TestDat(spectra.analysed(), choices.tornal2) +
                               K2dInput(spectra.analysed()) + ContinInput(spectra.analysed()) +
                               VarselecBDta(spectra.analysed());
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "locales-all is installed by setup";
    const std::string after = Tornal3Input(spectra.analysed()) +
                              Tornal2TestDat(spectra.analysed(), choices.tornal2) +
                              K2dInput(spectra.analysed()) + ContinInput(spectra.analysed()) +
                              VarselecBDta(spectra.analysed());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(before, after);
    EXPECT_EQ(before.find(','), std::string::npos);
}

// A file name is a title line in INPUT and b.dta: a line end, a tab or another
// control character in it never splits that line.
TEST(ProgramInputs, FileNamesWithControlCharactersGiveOneTitleLine) {
    for (const char* name : {"/data/a\nb.ASC", "/data/a\r\nb.ASC", "/data/a\rb\t\x7f.ASC"}) {
        SCOPED_TRACE(name);
        const Spectrum plain = testing::NanometreSpectrum("/data/LYSO.ASC", 190, 240,
                                                          [](int wl) { return wl * 10.0; });
        const Spectrum odd =
            testing::NanometreSpectrum(name, 190, 240, [](int wl) { return wl * 10.0; });
        const auto input = SplitLines(Tornal3Input(odd));
        ASSERT_EQ(input.size(), SplitLines(Tornal3Input(plain)).size());
        EXPECT_EQ(input[5].find_first_of("\r\n\t\x7f"), std::string::npos);
        EXPECT_EQ(input[5].rfind(" SAMPLE INPUT:  /data/a?", 0), 0u) << input[5];
        const auto b = SplitLines(VarselecBDta(odd));
        ASSERT_EQ(b.size(), SplitLines(VarselecBDta(plain)).size());
        EXPECT_EQ(b[0].find_first_of("\r\n\t\x7f"), std::string::npos);
    }
}

}  // namespace
}  // namespace ellipton
