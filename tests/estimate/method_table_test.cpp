// The window's table as text and CSV, and rebuilt spectra brought onto the
// sample's scale.
#include <gtest/gtest.h>

#include "workbench/estimate/method_table.h"

namespace ellipton::estimate {
namespace {

std::vector<MethodRow> Rows() {
    MethodRow best{
        "best",
        {0.4712, 0.1234, 0.1, 0.3054},
        Fractions{0.07, 0.074, 0.045, 0.063},
        0.0312,
        {},
        {},
        "this spectrum is reference protein Lysozyme; its own structure is helix 0.40, sheet 0.10"};
    MethodRow contin{"contin",
                     {0.62, -0.07, std::nullopt, 0.45},
                     std::nullopt,
                     std::nullopt,
                     {},
                     {"sheet is below zero (-0.07)"},
                     ""};
    MethodRow k2d{"k2d", {}, std::nullopt, std::nullopt, {}, {}, "K2D is absent"};
    return {best, contin, k2d};
}

TEST(MethodTable, TextAlignsEveryMethodInOneFormatThenItsFlagsAndNotes) {
    EXPECT_EQ(TableText(Rows()),
              "method  helix         sheet         turn          other         total   nrmsd\n"
              "best    0.47 +- 0.07  0.12 +- 0.07  0.10 +- 0.05  0.31 +- 0.06  1.00    0.031\n"
              "contin  0.62          -0.07         -             0.45          1.00    -\n"
              "k2d     -             -             -             -             -       -\n"
              "best: this spectrum is reference protein Lysozyme; its own structure is helix 0.40, "
              "sheet 0.10\n"
              "contin: sheet is below zero (-0.07)\n"
              "k2d: K2D is absent\n");
}

TEST(MethodTable, CsvHasEveryValueAndQuotesWhatNeedsIt) {
    EXPECT_EQ(
        TableCsv(Rows()),
        "method,helix,sheet,turn,other,total,nrmsd,helix_sd,sheet_sd,turn_sd,other_sd,flags,note\n"
        "best,0.4712,0.1234,0.1000,0.3054,1.0000,0.0312,0.0700,0.0740,0.0450,0.0630,,"
        "\"this spectrum is reference protein Lysozyme; its own structure is helix 0.40, sheet "
        "0.10\"\n"
        "contin,0.6200,-0.0700,,0.4500,1.0000,,,,,,sheet is below zero (-0.07),\n"
        "k2d,,,,,,,,,,,,K2D is absent\n");
}

// The copied and exported tables name the reference set the methods learnt
// from, as the window does.
TEST(MethodTable, TextAndCsvNameTheReferenceSet) {
    const std::string set = "Soluble + membrane, 106 proteins";
    const std::string text = TableText(Rows(), set);
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
              "Reference set: Soluble + membrane, 106 proteins\n");
    const std::string csv = TableCsv(Rows(), set);
    EXPECT_EQ(csv.substr(0, csv.find("best,")),
              "method,helix,sheet,turn,other,total,nrmsd,helix_sd,sheet_sd,turn_sd,other_sd,flags,"
              "note\n# reference set: Soluble + membrane, 106 proteins\n");
}

TEST(MethodTable, RebuiltSpectraComeOntoTheSamplesScale) {
    const SampleSpectrum sample{{200, 201, 202}, {-1.0, 2.0, 3.0}};
    // A program that worked in mean residue ellipticity (x 3300) on two of the points.
    const FittedSpectrum program{{202, 201}, {9900, 6600}, {9570, 6930}};
    const FittedSpectrum scaled = OnSampleScale(program, sample);
    EXPECT_EQ(scaled.wavelengths, program.wavelengths);
    ASSERT_EQ(scaled.measured.size(), 2u);
    EXPECT_NEAR(scaled.measured[0], 3.0, 1e-12);
    EXPECT_NEAR(scaled.measured[1], 2.0, 1e-12);
    EXPECT_NEAR(scaled.fitted[0], 2.9, 1e-12);
    EXPECT_NEAR(scaled.fitted[1], 2.1, 1e-12);
    EXPECT_TRUE(OnSampleScale({}, sample).empty());
}

}  // namespace
}  // namespace ellipton::estimate
