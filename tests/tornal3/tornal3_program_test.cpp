// tornal3_mod as the workbench runs it: the built program in a folder of its
// own, with INPUT and reference files written by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tornal3/tornal3_support.h"

namespace {

using namespace t3test;

const int Myoglobin = 34;
const int ConcanavalinA = 15;
const int Aldolase = 0;

std::string underscores() {
    return std::string(80, '_');
}

class Tornal3Program : public ::testing::Test {
  protected:
    TempDir dir{"program"};

    RunResult run(const std::string& input) {
        writeFile(dir / "INPUT", input);
        return runProgram(dir.path());
    }
    std::string report() const { return readFile(dir / "TORNAL3.OUT"); }
    std::string file(const std::string& name) const { return readFile(dir / name); }

    // A set-5 block for an SP175 protein, 240..185 nm.
    static Block sample(int protein, int IBasis = 5) {
        Block b;
        b.IBasis = IBasis;
        b.title = " SAMPLE INPUT:  " + sp175().names[protein];
        b.values = sp175Values(protein, 240, 185);
        return b;
    }
};

// The line after the first line that starts with `start`.
std::string lineAfter(const std::string& text, const std::string& start) {
    auto all = lines(text);
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].rfind(start, 0) == 0) return all[i + 1];
    return "";
}

std::string lineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : lines(text))
        if (line.rfind(start, 0) == 0) return line;
    return "";
}

// RMS difference of the experimental and calculated columns of the last
// CalcCD.OUT block, and the number of its point lines.
std::pair<double, int> lastCalcBlock(const std::string& calc) {
    auto all = lines(calc);
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == "    WL(nm)   Expt_CD   Calc_CD") start = i + 1;
    double sum = 0.0;
    int n = 0;
    for (std::size_t i = start; i < all.size(); ++i, ++n) {
        double d = std::stod(all[i].substr(10, 10)) - std::stod(all[i].substr(20, 10));
        sum += d * d;
    }
    return {n > 0 ? std::sqrt(sum / n) : 0.0, n};
}

TEST_F(Tornal3Program, TwoSamplesGiveTwoReportsTwoCalcBlocksAndTheSecondResult) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    writeSp175Set(dir.path(), 3, ConcanavalinA);
    Block first = sample(Myoglobin, 5);
    Block second = sample(ConcanavalinA, 3);
    second.title = " SECOND SAMPLE";
    RunResult r = run(first.text() + second.text());

    ASSERT_TRUE(r.orderly()) << r.err;
    EXPECT_NE(r.out.find("         Program TORNAL--For analyzing Protein CD spectra"),
              std::string::npos);
    EXPECT_EQ(r.out.find("End of Program"), std::string::npos)
        << "only the banner goes to the console";
    const std::string rep = report();
    EXPECT_EQ(
        countOf(rep, " THE FRACTIONS OF SECONDARY STRUCTURES FROM THE SELF-CONSISTENT METHOD"), 1);
    EXPECT_EQ(countOf(rep, " End of Program"), 2);
    const auto set5 = rep.find("     CDDATA.P2; SSDATA.P2");
    const auto end1 = rep.find(" End of Program");
    const auto set3 = rep.find("     CDDATA.37; SSDATA.37");
    EXPECT_LT(set5, end1);
    EXPECT_LT(end1, set3);
    EXPECT_NE(set3, std::string::npos);
    // Segments are counted for the split classes of set 3 only: second stage and final.
    EXPECT_EQ(countOf(rep, "     |  Based on the SOLUTION the Number of SEGMENTS of |"), 2);
    EXPECT_GT(rep.find("     |  Based on the SOLUTION the Number of SEGMENTS of |"), end1);
    EXPECT_EQ(countOf(rep, "        AHel   BSht   Turn   PP2    Unrd   SUM "), 1);
    EXPECT_EQ(countOf(rep, "        H(r)   H(d)   S(r)   S(d)   Trn    Unrd   SUM "), 1);

    const std::string calc = file("CalcCD.OUT");
    EXPECT_EQ(countOf(calc, "    WL(nm)   Expt_CD   Calc_CD\n"), 2);
    auto calcLines = lines(calc);
    ASSERT_EQ(calcLines.size(), 2u * 57u);
    for (int block = 0; block < 2; ++block) {
        EXPECT_EQ(calcLines[block * 57 + 1].substr(0, 10), "    240.00");
        EXPECT_EQ(calcLines[block * 57 + 56].substr(0, 10), "    185.00");
    }
    EXPECT_EQ(countOf(file("BASIS"), "  Nbas="), 2);

    const auto ssc = lines(file("protein.ssc"));
    ASSERT_EQ(ssc.size(), 8u);
    EXPECT_EQ(ssc[0], underscores());
    EXPECT_EQ(ssc[1], "");
    EXPECT_EQ(ssc[2], " SAMPLE:  " + (second.title + std::string(64, ' ')).substr(0, 64));
    EXPECT_EQ(ssc[3], " PROGRAM:     TORNAL3");
    EXPECT_EQ(ssc[4], " Protein Set: 37 Reference Set");
    EXPECT_EQ(ssc[5], " Structure:    H(r)    H(d)    S(r)    S(d)    Trn     Unrd");
    EXPECT_EQ(ssc[7].substr(0, 16), " RMSD(Exp-Calc):");
    EXPECT_EQ(ssc[7].size(), 26u);

    // The fractions are those of the report's final line for the second sample.
    auto f = fractionsOf(file("protein.ssc"));
    ASSERT_EQ(f.size(), 6u);
    const std::string finalLine = lineAfter(rep.substr(end1), " PROT");
    ASSERT_EQ(finalLine.substr(0, 5), " TEST");
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(std::stof(finalLine.substr(5 + 7 * j, 7)), f[j], 0.0011f);
    // Concanavalin A is a sheet protein (crystal structure: 0.04 helix, 0.46 strand).
    EXPECT_GT(f[2] + f[3], 0.30f);
    EXPECT_LT(f[0] + f[1], 0.15f);
}

TEST_F(Tornal3Program, WorkbenchInputForAHelicalProtein) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    std::vector<double> valBuf;  // mean residue ellipticity, 175 nm upwards
    for (int wl = 175; wl <= 240; ++wl) valBuf.push_back(sp175().at(Myoglobin, wl) * 3300.0);
    RunResult r = run(workbenchInput("/data/spectra/myoglobin.elp", 175, 240, valBuf));
    ASSERT_TRUE(r.orderly()) << r.err;

    const std::string rep = report();
    EXPECT_NE(rep.find(" The wavelength range:   240.0  175.0, is different from that of\n"
                       " the Database proteins:  240.0  185.0\n"
                       " The No. of CD points =   66\n"),
              std::string::npos);
    EXPECT_EQ(countOf(rep, " Total No of CD points  56"), 2);
    EXPECT_EQ(lineAfter(rep, " SAMPLE CD: FILE from TEST"),
              "  -0.89  -1.15  -1.48  -1.73  -2.10  -2.50  -2.93  -3.51  -4.15  -4.83");

    const auto ssc = lines(file("protein.ssc"));
    ASSERT_EQ(ssc.size(), 8u);
    const std::string title = " SAMPLE INPUT:  /data/spectra/myoglobin.elp";
    EXPECT_EQ(ssc[2], " SAMPLE:  " + title + std::string(64 - title.size(), ' '));
    EXPECT_EQ(ssc[4], " Protein Set: 37 Reference Set");
    EXPECT_EQ(ssc[5], " Structure:    AHel    BSht    Turn    PP2     Unrd");
    auto f = fractionsOf(file("protein.ssc"));
    ASSERT_EQ(f.size(), 5u);
    EXPECT_NEAR(f[0], 0.75f, 0.10f) << "myoglobin's crystal structure: 0.75 helix";
    EXPECT_LT(f[1], 0.10f);
    EXPECT_EQ(ssc[6].size(), 11u + 5u * 8u);
}

TEST_F(Tornal3Program, CalcFileEndsWithTheFinalSpectrum) {
    // Aldolase: the helix rule keeps fewer solutions than the second stage, so
    // the final spectrum differs from the second stage's.
    writeSp175Set(dir.path(), 5, Aldolase);
    RunResult r = run(sample(Aldolase).text());
    ASSERT_TRUE(r.orderly()) << r.err;
    const std::string rep = report();
    const std::string second = lineStarting(rep, "  Average Solution From");
    const std::string fin = lineStarting(rep, " Final Solution: Aver. of");
    ASSERT_FALSE(fin.empty());
    ASSERT_NE(second.substr(22, 4), " " + fin.substr(25, 3))
        << "the two stages should average different sets here";
    const float finalRmsd =
        std::stof(lineStarting(rep, " RMSD between Expt. & Calc. CD=").substr(31));
    auto [calcRms, points] = lastCalcBlock(file("CalcCD.OUT"));
    EXPECT_EQ(points, 56);
    EXPECT_NEAR(calcRms, finalRmsd, 0.006);
    EXPECT_EQ(countOf(file("CalcCD.OUT"), "WL(nm)"), 1);
}

TEST_F(Tornal3Program, SolutionTableIsOrderedByBasisSizeThenVectorCount) {
    // Position of (NBas, Ns): bases of 6.. proteins, at most min(8, NBas - 3) vectors each.
    auto position = [](int nb, int ns) {
        int before = 0;
        for (int b = 6; b < nb; ++b) before += std::min(8, b - 3);
        return before + ns;
    };
    writeSp175Set(dir.path(), 5, Myoglobin);
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.orderly()) << r.err;
    auto all = lines(report());
    int checked = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind("   I NSol Bas NS", 0) != 0) continue;
        for (std::size_t j = i + 1; j < all.size() && all[j].size() > 15; ++j, ++checked) {
            const int nsol = std::stoi(all[j].substr(4, 4));
            const int nb = std::stoi(all[j].substr(8, 4));
            const int ns = std::stoi(all[j].substr(12, 3));
            EXPECT_GE(nb, 6);
            EXPECT_LE(nb, 50);
            EXPECT_LE(ns, std::min(8, nb - 3)) << all[j];
            EXPECT_EQ(nsol, position(nb, ns)) << all[j];
        }
    }
    EXPECT_GT(checked, 10);
}

const char* const OutputFiles[] = {"TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc",
                                   "RESULT.TSV"};

// The outputs of the run, and what remains of their temporary names.
std::string outputsLeft(const fs::path& dir) {
    std::string left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        for (const char* output : OutputFiles)
            if (name.rfind(output, 0) == 0) left += name + " ";
    }
    return left;
}

// Without a sample to analyse, the run is refused: no output, one line on
// stderr, and an INPUT the program never creates.
TEST_F(Tornal3Program, InputMissingEmptyOrWithoutASampleIsRefused) {
    const struct {
        const char* what;
        const char* input;  // nullptr: no INPUT
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "tornal3_mod: INPUT: no such file\n"},
        {"empty", "", "tornal3_mod: INPUT: empty: no sample to analyse\n"},
        {"blank lines", " \r\n\n\n", "tornal3_mod: INPUT: empty: no sample to analyse\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir here("refused");
        writeSp175Set(here.path(), 5, Myoglobin);
        if (c.input) writeFile(here / "INPUT", c.input);
        writeFile(here / "protein.ssc", "an earlier run's result\n");
        const RunResult r = runProgram(here.path());
        EXPECT_TRUE(r.endedWith(3)) << r.err;
        EXPECT_EQ(r.err, c.reason);
        EXPECT_EQ(outputsLeft(here.path()), "");
        EXPECT_EQ(t3test::exists(here / "INPUT"), c.input != nullptr);
    }
}

// The workbench's INPUT ends its last line with a line end; one written
// without (by hand, or cut by an editor) is read as it stands.
TEST_F(Tornal3Program, LastLineWithoutItsLineEndIsRead) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    ASSERT_TRUE(run(sample(Myoglobin).text()).orderly());
    const std::string expected = file("protein.ssc");
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::string text;
        for (char c : sample(Myoglobin).text()) text += c == '\n' ? lineEnd : std::string(1, c);
        while (text.back() == '\n' || text.back() == '\r') text.pop_back();
        const RunResult r = run(text);
        ASSERT_TRUE(r.orderly()) << r.err;
        EXPECT_EQ(file("protein.ssc"), expected);
    }
}

struct CutCase {
    const char* what;
    int keepLines;            // lines of the block kept; -1: all
    const char* replaceFrom;  // replaced text (nullptr: none)
    const char* replaceWith;
    bool orderly;        // the program's own stop (status 1), not a file it cannot read
    const char* expect;  // in the report when orderly, the line on stderr otherwise
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3InputFaults : public Tornal3Program, public ::testing::WithParamInterface<CutCase> {};

TEST_P(Tornal3InputFaults, EndWithTheDocumentedTextOrTheRunTimeReport) {
    const CutCase& c = GetParam();
    writeSp175Set(dir.path(), 5, Myoglobin);
    std::string text = sample(Myoglobin).text();
    if (c.replaceFrom != nullptr) {
        auto pos = text.find(c.replaceFrom);
        ASSERT_NE(pos, std::string::npos);
        text.replace(pos, std::string(c.replaceFrom).size(), c.replaceWith);
    }
    if (c.keepLines >= 0) {
        std::string kept;
        auto all = lines(text);
        for (int i = 0; i < c.keepLines; ++i) kept += all[i] + "\n";
        text = kept;
    }
    RunResult r = run(text);
    if (c.orderly) {
        EXPECT_TRUE(r.endedWith(1)) << r.err;
        EXPECT_NE(report().find(c.expect), std::string::npos) << report();
        EXPECT_EQ(r.err, "tornal3_mod: ERROR in file DATA. Insufficient CD Data\n");
        EXPECT_FALSE(t3test::exists(dir / "protein.ssc"));
    } else {
        // One line naming the file and its line; nothing half-written is left.
        EXPECT_TRUE(r.endedWith(3)) << r.signal << " " << r.err;
        EXPECT_EQ(r.err.rfind(std::string("tornal3_mod: ") + c.expect, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(outputsLeft(dir.path()), "");
    }
}

const char* const insufficient = "\n\n  ERROR in file DATA. Insufficient CD Data\n\n";

// Block lines: 1-2 comments, 3 IPrint/IBasis, 4-5, 6 title, 7-8, 9 wavelengths,
// 10-11, 12.. six lines of CD values, then two comments and the guess line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tornal3InputFaults,
    ::testing::Values(
        CutCase{"end_at_the_title", 5, nullptr, nullptr, true, insufficient},
        CutCase{"end_in_the_cd_values", 13, nullptr, nullptr, true, insufficient},
        CutCase{"cd_value_not_a_number", -1, "  -7.67", "  -7.6x", true, insufficient},
        CutCase{"end_before_IBasis", 2, nullptr, nullptr, false,
                "INPUT, line 3: unexpected end of file"},
        CutCase{"end_before_the_wavelengths", 8, nullptr, nullptr, false,
                "INPUT, line 9: unexpected end of file"},
        CutCase{"end_before_the_guess_line", 19, nullptr, nullptr, false,
                "INPUT, line 20: unexpected end of file"},
        CutCase{"IBasis_not_a_number", -1, "\n 0 5\n", "\n 0 five\n", false, "INPUT, line 3: "}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Tornal3Program, SecondBlockCutAtItsTitleKeepsTheFirstResult) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    RunResult r = run(sample(Myoglobin).text() + "#\n#\n 0 5\n#\n#\n");
    ASSERT_TRUE(r.endedWith(1)) << r.err;
    EXPECT_EQ(countOf(report(), " End of Program"), 1);
    EXPECT_EQ(countOf(report(), "Insufficient CD Data"), 1);
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

struct ReferenceFault {
    const char* what;
    const char* file;
    const char* replaceFrom;  // nullptr: cut the file to keepLines
    const char* replaceWith;
    int keepLines;
    const char* expect;  // on stderr
};

void PrintTo(const ReferenceFault& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3ReferenceFaults : public Tornal3Program,
                               public ::testing::WithParamInterface<ReferenceFault> {};

TEST_P(Tornal3ReferenceFaults, AreNamedWithTheirLineAndLeaveNoOutput) {
    const ReferenceFault& c = GetParam();
    writeSp175Set(dir.path(), 5, Myoglobin);
    if (c.replaceFrom != nullptr) {
        std::string text = file(c.file);
        auto pos = text.find(c.replaceFrom);
        ASSERT_NE(pos, std::string::npos);
        text.replace(pos, std::string(c.replaceFrom).size(), c.replaceWith);
        writeFile(dir / c.file, text);
    } else {
        auto all = lines(file(c.file));
        std::string kept;
        for (int i = 0; i < c.keepLines; ++i) kept += all[i] + "\n";
        writeFile(dir / c.file, kept);
    }
    RunResult r = run(sample(Myoglobin).text());
    EXPECT_TRUE(r.endedWith(3)) << r.signal << " " << r.err;
    EXPECT_EQ(r.err.rfind(std::string("tornal3_mod: ") + c.file + ", line ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(outputsLeft(dir.path()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tornal3ReferenceFaults,
    ::testing::Values(
        ReferenceFault{"spectrum_value_not_a_number", "CDDATA.ORI", " -5.23", " -5.2x", -1, ": "},
        ReferenceFault{"scale_factor_not_a_number", "CDDATA.ORI", " AL01 1.000", " AL01 1.0x0", -1,
                       "line 3: "},
        ReferenceFault{"record_cut_in_the_spectrum", "CDDATA.ORI", nullptr, nullptr, 2 + 7 * 3 + 4,
                       "unexpected end of file"},
        ReferenceFault{"fractions_missing", "SSDATA.ORI", nullptr, nullptr, 2 * 5 + 1,
                       "unexpected end of file"},
        ReferenceFault{"fraction_not_a_number", "SSDATA.ORI", "   0.460", "   0.4x0", -1, ": "}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Tornal3Program, NameMismatchIsReportedAndTheRecordsStayPaired) {
    std::vector<RefProtein> refs;
    for (int p = 0; p < 50; ++p)
        if (p != Myoglobin) refs.push_back(set5Protein(p));
    refs[3].ssName = "XX04";
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.orderly()) << r.err;
    EXPECT_EQ(countOf(report(), " NAMES OF PROTEINS IN CDDATA:" + refs[3].name +
                                    " AND SSDATA:XX04 DONOT MATCH !\n"),
              1);
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

TEST_F(Tornal3Program, FirstStageFailureWritesNoResultFiles) {
    // Reference fractions that add up to 0.5: every solution, the starting
    // structure included, misses a sum of 1 by far more than the widest limit.
    std::vector<RefProtein> refs;
    for (int p = 0; p < 50; ++p)
        if (p != Myoglobin) {
            refs.push_back(set5Protein(p));
            for (float& f : refs.back().ss) f /= 2.0f;
        }
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    writeFile(dir / "protein.ssc", "an earlier result\n");
    Block b = sample(Myoglobin);
    b.IPrint = 1;
    RunResult r = run(b.text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    EXPECT_EQ(r.err.rfind("tornal3_mod: TORNAL FAILED: NO SOLUTIONS are obtained", 0), 0u) << r.err;
    const std::string rep = report();
    // The limits are relaxed four times before the first stage gives up.
    std::size_t at = 0;
    for (const char* limits : {"0.050; Each Fraction > -0.030", "0.070; Each Fraction > -0.040",
                               "0.090; Each Fraction > -0.050", "0.110; Each Fraction > -0.060",
                               "0.130; Each Fraction > -0.070"}) {
        at = rep.find(std::string("  Limits: ABS(Sum-1.0) <  ") + limits + "\n", at);
        ASSERT_NE(at, std::string::npos) << limits;
    }
    EXPECT_EQ(countOf(rep, "  Limits: ABS(Sum-1.0) <"), 5);
    EXPECT_NE(rep.find("\n\n *** TORNAL FAILED ***\n\n"
                       "  NO SOLUTIONS are obtained even with 0.85 < SumSS  < 1.15; 15% error\n\n"
                       "  CHECK DATA\n\n"
                       "    RESULT at ITER:  1 Str:   0.395   0.000   0.045   0.000   0.065\n\n\n"
                       "  CD Spectra should be in the range:\n"
                       "   -10.0 to +20.0 Delta(Epsilon) Units.\n\n"
                       "  PROTEIN:  TEST\n"
                       "  CD SPECTRA:\n"
                       "  -0.890  -1.150  -1.480"),
              std::string::npos)
        << rep;
    EXPECT_EQ(countOf(rep, " End of Program"), 1);
    EXPECT_EQ(file("CalcCD.OUT"), "");
    EXPECT_EQ(file("protein.ssc"), "an earlier result\n");
}

TEST_F(Tornal3Program, SecondStageFailureWritesNoResultAndTheNextSampleRuns) {
    // Every spectrum twenty times larger: the same fractions, twenty times the
    // RMS values, so no solution meets even the widest RMS limit.
    std::vector<RefProtein> refs;
    for (int p = 0; p < 50; ++p)
        if (p != Myoglobin) {
            refs.push_back(set5Protein(p));
            refs.back().factor = 20.0f;
        }
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    writeSp175Set(dir.path(), 3, Myoglobin);
    Block failing = sample(Myoglobin);
    failing.wavelengths = "240 185 20";
    failing.IPrint = 1;
    RunResult r = run(failing.text() + sample(Myoglobin, 3).text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    EXPECT_EQ(r.err,
              "tornal3_mod: TORNAL FAILED AT SECOND STAGE: no solution with RmsCD < 0.650\n");
    const std::string rep = report();
    std::size_t at = 0;
    for (const char* limit : {"0.250", "0.350", "0.450", "0.550"}) {
        at = rep.find(std::string(" TotSOL >  1; Limits: RmsLim  <  ") + limit + "\n", at);
        ASSERT_NE(at, std::string::npos) << limit;
    }
    EXPECT_EQ(countOf(rep, "; Limits: RmsLim  <"), 4);
    EXPECT_NE(rep.find(" TORNAL FAILED AT SECOND STAGE: \n  NO SOLUTIONS OBTAINED WITH RmsCD <  "
                       "0.650\n  ITER="),
              std::string::npos);
    EXPECT_EQ(countOf(rep, " End of Program"), 2);
    EXPECT_EQ(countOf(file("CalcCD.OUT"), "WL(nm)"), 1) << "only the second sample writes a block";
    EXPECT_EQ(lines(file("protein.ssc"))[4], " Protein Set: 37 Reference Set");
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 6u);
}

TEST_F(Tornal3Program, HelixWindowFailureKeepsTheSecondStageSpectrum) {
    // Seven references and a sample with a shape of its own: the all-protein
    // estimate, led by the sample's helix-free starting guess, puts the helix
    // far below every second-stage solution, and the window finds none.
    std::vector<RefProtein> refs;
    for (int p : {34, 26, 27, 15, 32, 8, 5}) refs.push_back(set5Protein(p));
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    Block b = sample(35);
    for (int i = 0; i < static_cast<int>(b.values.size()); ++i)
        b.values[i] += 2.0f * std::sin(i * 2.0f * 3.14159265f / 9.0f);
    b.guess = "   1   0.000   0.300   0.200   0.000   0.500";
    RunResult r = run(b.text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    const std::string rep = report();
    ASSERT_NE(
        rep.find("\n\n  Program CRASHED -- No SOLUTIONS were Obtained\n even with HLIMITS of:"),
        std::string::npos)
        << rep;
    EXPECT_NE(rep.find("  The SOLUTION  from previous Step should be used\n"), std::string::npos);
    EXPECT_FALSE(t3test::exists(dir / "protein.ssc"));
    const std::string secondStage =
        lineAfter(rep, "   AHel   BSht   Turn   PP2    Unrd   SUM    RRcn");
    auto [calcRms, points] = lastCalcBlock(file("CalcCD.OUT"));
    EXPECT_EQ(points, 56);
    EXPECT_NEAR(calcRms, std::stod(secondStage.substr(42, 7)), 0.006);
}

struct WindowCase {
    const char* what;
    int IBasis;
    std::string wavelengths;
    int firstWl;  // sample values from firstWl down, one per nm (0 outside 240..175)
    int points;   // values in INPUT
    bool message;
    const char* total;
    const char* firstValue;  // first value of the scaled sample as reported
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3WindowTrimming : public Tornal3Program,
                              public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Tornal3WindowTrimming, KeepsThePointsOfTheSetsWindow) {
    const WindowCase& c = GetParam();
    writeSp175Set(dir.path(), c.IBasis, Myoglobin);
    Block b = sample(Myoglobin, c.IBasis);
    b.wavelengths = c.wavelengths;
    b.values.clear();
    for (int i = 0; i < c.points; ++i) {
        int wl = c.firstWl - i;
        b.values.push_back(wl <= 240 && wl >= 175 ? sp175().at(Myoglobin, wl) : 0.0f);
    }
    RunResult r = run(b.text());
    ASSERT_TRUE(r.exited) << r.err;
    const std::string rep = report();
    EXPECT_EQ(countOf(rep, " The wavelengths are modified to be within the valid range"),
              c.message ? 1 : 0);
    EXPECT_NE(rep.find(std::string(c.total) + "\n Secondary structural elements="),
              std::string::npos)
        << rep;
    EXPECT_EQ(lineAfter(rep, " SAMPLE CD: FILE from TEST").substr(0, 7), c.firstValue);
    EXPECT_EQ(countOf(rep, " End of Program"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tornal3WindowTrimming,
    ::testing::Values(WindowCase{"set5_from_260_to_178", 5, "260 178 1", 260, 83, true,
                                 " Total No of CD points  56", "  -0.89"},
                      WindowCase{"set3_short_end_only", 3, "240 170 1", 240, 71, true,
                                 " Total No of CD points  56", "  -0.89"},
                      WindowCase{"set5_window_exactly", 5, "240 185 1", 240, 56, false,
                                 " Total No of CD points  56", "  -0.89"},
                      WindowCase{"set3_more_than_83_points", 3, "260 170 1", 260, 91, true,
                                 " Total No of CD points  56", "  -0.89"},
                      WindowCase{"set1_non_integer_start", 1, "250.5 178 1", 250, 73, false,
                                 " Total No of CD points  73", "   0.00"},
                      WindowCase{"factor_0_is_1", 5, "240 185 0", 240, 56, false,
                                 " Total No of CD points  56", "  -0.89"},
                      WindowCase{"factor_minus_1_inverts", 5, "240 185 -1", 240, 56, false,
                                 " Total No of CD points  56", "   0.89"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Tornal3Program, SamplesThatCannotBeAnalysedAreSkippedInStep) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    Block noSet = sample(Myoglobin, 9);
    Block noPoints = sample(Myoglobin, 5);
    noPoints.wavelengths = "180 170 1";
    noPoints.values.resize(11, 1.0f);
    RunResult r = run(noSet.text() + noPoints.text() + sample(Myoglobin).text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    const std::string rep = report();
    EXPECT_NE(rep.find("    IBasis =   9 selects no reference set; the sets are 1 to 8.\n"),
              std::string::npos);
    EXPECT_NE(rep.find(" *** NOT ANALYSED: IBasis selects no reference set (1 to 8) ***\n"),
              std::string::npos);
    EXPECT_NE(
        rep.find(" *** NOT ANALYSED: no CD point lies within the valid wavelength range ***\n"),
        std::string::npos);
    EXPECT_EQ(countOf(rep, " End of Program"), 3);
    EXPECT_EQ(countOf(rep, " Final Solution: Aver. of"), 1);
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

TEST_F(Tornal3Program, BasisTooSmallForTheMethod) {
    std::vector<RefProtein> refs{set5Protein(0), set5Protein(1), set5Protein(2)};
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    EXPECT_NE(report().find("  The basis holds   4 proteins (the sample included);\n"),
              std::string::npos);
    EXPECT_EQ(countOf(report(), " End of Program"), 1);
    EXPECT_FALSE(t3test::exists(dir / "protein.ssc"));
    EXPECT_EQ(file("CalcCD.OUT"), "");
}

TEST_F(Tornal3Program, NoReferenceLeftGivesNoClosestProtein) {
    // The only reference protein is the sample itself, which is left out.
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", {set5Protein(Myoglobin)});
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.endedWith(2)) << r.err;
    const std::string rep = report();
    EXPECT_NE(
        rep.find(
            " IGUESS = 0; No reference protein in the basis: there is no closest CD spectrum\n"),
        std::string::npos);
    EXPECT_NE(rep.find(" Initial Guess:   0.000   0.000   0.000   0.000   0.000\n"),
              std::string::npos);
    EXPECT_NE(rep.find("  The basis holds   1 proteins"), std::string::npos);
    EXPECT_NE(file("BASIS").find("  " + shortName(Myoglobin) + "\n  Nbas=   1\n"),
              std::string::npos);
}

TEST_F(Tornal3Program, FiftyReferencesFitAndTheFiftyFirstStopsTheProgram) {
    std::vector<RefProtein> refs;
    for (int p = 0; p < 50; ++p) refs.push_back(set5Protein(p));
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    Block b = sample(Myoglobin);
    for (float& v : b.values) v *= 1.05f;  // close to myoglobin, equal to none
    RunResult r = run(b.text());
    ASSERT_TRUE(r.orderly()) << r.err;
    EXPECT_NE(report().find(" Number of Proteins in the database=  51\n"), std::string::npos);

    TempDir more("capacity");
    refs.push_back(set5Protein(Aldolase));
    refs.back().name = "EXTR";
    refs.back().factor = 2.0f;
    writeReferenceSet(more.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    writeFile(more / "INPUT", b.text() + sample(Myoglobin).text());
    RunResult r2 = runProgram(more.path());
    ASSERT_TRUE(r2.endedWith(1)) << r2.err;
    const std::string rep = readFile(more / "TORNAL3.OUT");
    EXPECT_NE(rep.find("\n Number of Proteins in the database is > MxPR For the program to work "
                       "increase the dimension\n"),
              std::string::npos);
    EXPECT_EQ(countOf(rep, " End of Program"), 0) << "the program stops at once";
    EXPECT_EQ(countOf(readFile(more / "BASIS"), "\n"), 51);
}

TEST_F(Tornal3Program, TheSampleItselfIsLeftOutOfTheBasisButNamedInBasis) {
    writeSp175Set(dir.path(), 5);  // all fifty, the sample among them
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.orderly()) << r.err;
    EXPECT_NE(report().find(" Number of Proteins in the database=  50\n"), std::string::npos);
    const std::string basis = file("BASIS");
    EXPECT_EQ(countOf(basis.substr(0, basis.find("  Nbas=")), "\n"), 50);
    EXPECT_EQ(countOf(basis, shortName(Myoglobin)), 1);
}

TEST_F(Tornal3Program, ScaleFactorsOfTheReferenceSpectra) {
    std::vector<RefProtein> refs;
    for (int p = 0; p < 8; ++p) refs.push_back(set5Protein(p));
    refs[0].factor = 0.0f;  // as read
    refs[1].factor = 2.0f;  // doubled
    writeReferenceSet(dir.path(), "CDDATA.ORI", "SSDATA.ORI", refs);
    RunResult r = run(sample(Myoglobin).text());
    ASSERT_TRUE(r.orderly()) << r.err;
    auto basis = lines(file("BASIS"));
    auto column = [&](int k) {
        for (std::size_t i = 0; i + 1 < basis.size(); ++i)
            if (basis[i] == "  CD basis")
                for (std::size_t j = i + 1; j < basis.size(); ++j)
                    if (basis[j] == std::string(3, ' ') + std::to_string(k)) return basis[j + 1];
        return std::string();
    };
    // Columns 2 and 3 are the first two references in file order; 240 nm first.
    EXPECT_EQ(column(2).substr(0, 16), "   -0.89   -1.12");
    EXPECT_EQ(column(3).substr(0, 16), "   -0.78   -0.90");
}

TEST_F(Tornal3Program, PrintOptionAndUserGuess) {
    writeSp175Set(dir.path(), 5, Myoglobin);
    Block b = sample(Myoglobin);
    b.IPrint = 1;
    b.guess = "   2   0.700   0.100   0.100   0.000   0.100";
    RunResult r = run(b.text());
    ASSERT_TRUE(r.orderly()) << r.err;
    const std::string rep = report();
    EXPECT_NE(rep.find("\n\n IGUESS = 1; User supplied Initial Guess\n\n"
                       " Initial Guess:   0.700   0.100   0.100   0.000   0.100\n"),
              std::string::npos);
    EXPECT_NE(rep.find("\n ITERATION:   1\n\n"), std::string::npos);
    EXPECT_NE(rep.find("\n  TotSOL >  1\n  Limits: ABS(Sum-1.0) <  0.050; Each Fraction > -0.030\n"
                       "NSol NBas Ns  AHel   BSht   Turn   PP2    Unrd   SUM \n"),
              std::string::npos);
    EXPECT_NE(rep.find(" TotSOL >  1; Limits: RmsLim  <  0.250\n"), std::string::npos);
}

}  // namespace
