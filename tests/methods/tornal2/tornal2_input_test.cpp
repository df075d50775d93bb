// tornal2's readers: test.dat as the workbench's writer produces it, the
// generator's reference files, and the faults each reader names.
#include <gtest/gtest.h>

#include "methods/common/input_error.h"
#include "methods/tornal2/reference_data.h"
#include "methods/tornal2/test_dat.h"
#include "methods/tornal2/tornal2_test_support.h"

namespace {

using ellipton::methods::InputError;
using namespace ellipton::tornal2;

std::string faultOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const InputError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(TestDat, ReadsWhatTheWorkbenchWrites) {
    // 178..260 nm, mean residue ellipticity (wl - 219) * 330: delta-epsilon -12.3 .. 12.3.
    std::vector<double> mre;
    for (int wl = 178; wl <= 260; ++wl) mre.push_back((wl - 219) * 330.0);
    const TestDat t = parseTestDat("test.dat", t2test::workbenchTestDat(178, 260, mre));
    EXPECT_EQ(t.pointCount, 83);
    EXPECT_EQ(t.classCount, 5);
    EXPECT_EQ(t.factor, 1.0);
    EXPECT_DOUBLE_EQ(t.sumTolerance, 0.1);
    EXPECT_EQ(t.maxIterations, 10);
    EXPECT_DOUBLE_EQ(t.convergence, 0.002);
    EXPECT_DOUBLE_EQ(t.fitLimit, 0.25);
    EXPECT_DOUBLE_EQ(t.sumCap, 0.15);
    EXPECT_EQ(t.longWl, 260);
    EXPECT_EQ(t.shortWl, 178);
    ASSERT_EQ(t.values.size(), 83u);
    EXPECT_DOUBLE_EQ(t.values.front(), 4.1);  // 260 nm, first
    EXPECT_DOUBLE_EQ(t.values.back(), -4.1);  // 178 nm
}

TEST(TestDat, FactorScalesTheValuesAndZeroMeansOne) {
    const std::string tail = " 241.00000 240.00000   1    0\n TEST\n  1.50 -2.00\n";
    const std::string head = " TEST\n   2  5   ";
    const std::string rest = "   .1      .000 10    .002    .250     .150\n";
    EXPECT_EQ(parseTestDat("t", head + "2.000" + rest + tail).values,
              (std::vector<double>{3.0, -4.0}));
    EXPECT_EQ(parseTestDat("t", head + "0.000" + rest + tail).values,
              (std::vector<double>{1.5, -2.0}));
}

TEST(TestDat, FaultsNameTheFileAndLine) {
    const std::string settings = "   3  5   1.000   .1      .000 10    .002    .250     .150";
    const std::string range = " 242.00000 240.00000   1    0";
    const std::string data = "  1.00  2.00  3.00";
    const std::string end(1, '\0');
    auto file = [](std::vector<std::string> lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        return text;
    };
    const struct {
        const char* what;
        std::string text;
        const char* fault;
    } cases[] = {
        {"empty", "", "test.dat: ends before line 2 (point count ...)"},
        {"short settings", file({" TEST", "   3  5   1.000"}),
         "test.dat: line 2: holds 3 numbers where 9 are expected (point count ...)"},
        {"point count not whole",
         file(
             {" TEST", "  3.5  5   1.000   .1  .000 10 .002 .250 .150", range, " TEST", data, end}),
         "test.dat: line 2: the point count must be a whole number from 1 to 1000, not 3.5"},
        {"tolerance of 100 %",
         file(
             {" TEST", "   3  5   1.000   1.0  .000 10 .002 .250 .150", range, " TEST", data, end}),
         "test.dat: line 2: the sum tolerance must lie between 0 and 1 (a fraction of the total)"},
        {"no iteration",
         file({" TEST", "   3  5   1.000   .1  .000 0 .002 .250 .150", range, " TEST", data, end}),
         "test.dat: line 2: the iteration count must be a whole number from 1 to 32767, not 0"},
        {"step of 2 nm",
         file({" TEST", settings, " 244.00000 240.00000   2    0", " TEST", data, end}),
         "test.dat: line 3: the wavelength step must be 1 nm"},
        {"wavelengths reversed",
         file({" TEST", settings, " 240.00000 242.00000   1    0", " TEST", data, end}),
         "test.dat: line 3: the first wavelength must be the longest (240 is below 242)"},
        {"range and count disagree",
         file({" TEST", settings, " 243.00000 240.00000   1    0", " TEST", data, end}),
         "test.dat: line 2: announces 3 points, but 243 to 240 nm in 1 nm steps are 4"},
        {"more values than announced",
         file({" TEST", settings, range, " TEST", data, "  4.00", end}),
         "test.dat: line 6: holds more than the 3 values announced on line 2"},
        {"no data", file({" TEST", settings, range}), "test.dat: ends before its data"},
        {"a value too large for FACTOR",
         file({" TEST", "   3  5   1e300   .1  .000 10 .002 .250 .150", range, " TEST",
               "  1.00  2.00  1e300", end}),
         "test.dat: line 5: a CD value times FACTOR is out of range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faultOf([&] { parseTestDat("test.dat", c.text); }), c.fault) << c.what;
}

TEST(TestDat, TheEndLineEndsTheData) {
    const std::string text =
        " TEST\n   2  5   1.000   .1      .000 10    .002    .250     .150\n"
        " 241.00000 240.00000   1    0\n TEST\n  1.00\n  2.00\n" +
        std::string(1, '\0') + "\nanything after it\n";
    EXPECT_EQ(parseTestDat("t", text).values, (std::vector<double>{1.0, 2.0}));
}

TEST(ReferenceData, ReadsTheGeneratorsFiles) {
    const auto& proteins = t2test::sourceProteins();
    std::string spectraText, pp2Text, ksText;
    for (const auto& f : ellipton::refsets::MethodFiles(proteins, ellipton::refsets::SolubleSource,
                                                        ellipton::refsets::Method::Tornal2,
                                                        ellipton::refsets::AllProteins(proteins))) {
        if (f.name == "cddata.t2") spectraText = f.text;
        if (f.name == "ssdata.p2") pp2Text = f.text;
        if (f.name == "ssdata.ks") ksText = f.text;
    }
    const ReferenceSpectra s = parseReferenceSpectra("cddata.t2", spectraText);
    EXPECT_EQ(s.longWl, 240);
    EXPECT_EQ(s.shortWl, 175);
    ASSERT_EQ(s.codes.size(), 50u);
    EXPECT_EQ(s.codes[0], "ALDO");
    EXPECT_DOUBLE_EQ(s.values[0].front(), -0.89);  // Aldolase at 240 nm
    EXPECT_DOUBLE_EQ(s.values[0].back(), proteins.At(0, 175));

    const StructureModel pp2 = parseStructureModel("ssdata", pp2Text);
    EXPECT_EQ(pp2.labels, (std::vector<std::string>{"AHel", "BSht", "Turn", "PP2", "Unrd"}));
    EXPECT_EQ(pp2.summaryColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    // Aldolase: helix 0.30 + 0.16, sheet 0.08 + 0.06, turn 0.10, no PP2, other 0.30.
    EXPECT_EQ(pp2.fractions[0], (std::vector<double>{0.46, 0.14, 0.1, 0, 0.3}));
    const StructureModel ks = parseStructureModel("ssdata", ksText);
    EXPECT_EQ(ks.summaryColumns, (std::vector<int>{1, 1, 2, 2, 3, 5}));
    EXPECT_EQ(ks.fractions[0], (std::vector<double>{0.3, 0.16, 0.08, 0.06, 0.1, 0.3}));
    EXPECT_NO_THROW(checkSameProteins(s, pp2));
    EXPECT_NO_THROW(checkSameProteins(s, ks));
}

TEST(ReferenceData, FaultsNameTheFileAndLine) {
    const std::string values = "  1.0 2.0 3.0\n";
    const struct {
        const char* what;
        bool spectra;  // else the model
        std::string text;
        const char* fault;
    } cases[] = {
        {"spectra without counts", true, " title\n",
         "cddata.t2: ends before protein count, longest and shortest wavelength"},
        {"more than 50 proteins", true, " title\n   51  240  238\n",
         "cddata.t2: line 2: the protein count must be a whole number from 1 to 50, not 51"},
        {"more than 83 wavelengths", true, " title\n    1  260  170\n",
         "cddata.t2: line 2: spans 91 wavelengths; at most 83 are possible"},
        {"a spectrum cut short", true,
         " title\n    2  240  238\n ABCD\n" + values + " EFGH\n  1.0\n",
         "cddata.t2: ends before the values of protein 2 of 2"},
        {"a spectrum too long", true, " title\n    1  240  238\n ABCD\n  1.0 2.0 3.0 4.0\n",
         "cddata.t2: line 4: more than 3 values for ABCD"},
        {"an extra protein", true, " title\n    1  240  238\n ABCD\n" + values + " EFGH\n",
         "cddata.t2: line 5: more proteins than the 1 announced on line 2"},
        {"a model with seven classes", false, " title\n    1    7\n",
         "ssdata: line 2: the class count must be a whole number from 1 to 6, not 7"},
        {"a summary column 6", false, " title\n    1    2\n A B\n    1    6\n",
         "ssdata: line 4: a summary column must be a whole number from 1 to 5, not 6"},
        {"a fraction missing", false, " title\n    1    2\n A B\n    1    2\n ABCD  0.5\n",
         "ssdata: line 5: holds 2 fields where 3 are expected (protein 1 of 1: code and "
         "fractions)"},
        {"a value beyond single precision", true, " title\n    1  240  240\n ABCD\n 1e31\n",
         "cddata.t2: line 4: 1e31 is out of range (CD value of ABCD)"},
        {"a fraction not a number", false, " title\n    1    2\n A B\n    1    2\n ABCD  0.5 x\n",
         "ssdata: line 5: \"x\" is not a number (fraction of ABCD)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faultOf([&] {
                      if (c.spectra)
                          parseReferenceSpectra("cddata.t2", c.text);
                      else
                          parseStructureModel("ssdata", c.text);
                  }),
                  c.fault)
            << c.what;
}

TEST(ReferenceData, TheModelMustListTheSpectrasProteinsInOrder) {
    const ReferenceSpectra s =
        parseReferenceSpectra("cddata.t2", " t\n    2  240  240\n ABCD\n 1.0\n EFGH\n 2.0\n");
    const StructureModel swapped =
        parseStructureModel("ssdata", " t\n    2    1\n H\n    1\n EFGH  0.5\n ABCD  0.5\n");
    EXPECT_EQ(faultOf([&] { checkSameProteins(s, swapped); }),
              "ssdata: protein 1 is EFGH, in cddata.t2 ABCD");
}

}  // namespace
