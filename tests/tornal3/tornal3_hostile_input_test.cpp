// tornal3_mod fed with INPUT files that a careful user or a broken script
// could write: other line ends, absurd wavelength ranges and CD values, a
// reference set that is not installed. None may hang the program, create
// files, or leave inf or NaN in an output file; each ends with its exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tornal3/tornal3_support.h"

namespace {

using namespace t3test;

const int Myoglobin = 34;
const fs::path Fixtures = fs::path(ELLIPTON_FIXTURES_DIR) / "tornal3";
const char* const OutputFiles[] = {"TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc"};

std::string fixture(const std::string& name) {
    return readFile(Fixtures / name);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto pos = text.find(from);
    if (pos == std::string::npos) throw std::runtime_error("not in the fixture: " + from);
    return text.replace(pos, from.size(), to);
}

// The first line of every output file that shows inf or NaN as a number.
std::string nonFiniteNumberIn(const fs::path& dir) {
    static const std::regex nonFinite(R"(\b(inf|infinity|nan)\b)", std::regex::icase);
    for (const char* name : OutputFiles)
        for (const std::string& line : lines(readFile(dir / name)))
            if (std::regex_search(line, nonFinite)) return std::string(name) + ": " + line;
    return "";
}

// Status 0 says nothing on stderr; the program's own stops (1, 2) say why in
// one line there, beside their report.
bool reasonOnStderr(const RunResult& r) {
    if (r.status == 0) return r.err.empty();
    return r.err.rfind("tornal3_mod: ", 0) == 0 && r.err.find('\n') == r.err.size() - 1;
}

class Tornal3HostileInput : public ::testing::Test {
  protected:
    TempDir dir{"hostile"};

    void SetUp() override { writeSp175Set(dir.path(), 5, Myoglobin); }
    RunResult run(const std::string& input) {
        writeFile(dir / "INPUT", input);
        return runProgram(dir.path());
    }
    std::string report() const { return readFile(dir / "TORNAL3.OUT"); }
    std::string file(const std::string& name) const { return readFile(dir / name); }
};

// --- Line ends ---------------------------------------------------------------

struct LineEndCase {
    const char* what;
    const char* lineEnd;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3LineEnds : public Tornal3HostileInput,
                        public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(Tornal3LineEnds, GiveTheOutputOfLfLineEnds) {
    const std::string input = fixture("myoglobin_set5.INPUT");
    ASSERT_EQ(run(input).status, 0);
    std::vector<std::string> expected;
    for (const char* name : OutputFiles) expected.push_back(file(name));

    std::string converted;
    for (char c : input)
        converted += c == '\n' ? std::string(GetParam().lineEnd) : std::string(1, c);
    TempDir other("line_ends");
    writeSp175Set(other.path(), 5, Myoglobin);
    writeFile(other / "INPUT", converted);
    const RunResult r = runProgram(other.path());
    EXPECT_EQ(r.status, 0) << r.err;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readFile(other / OutputFiles[i]), expected[i]) << OutputFiles[i];
}

INSTANTIATE_TEST_SUITE_P(Cases, Tornal3LineEnds,
                         ::testing::Values(LineEndCase{"cr_lf", "\r\n"},
                                           LineEndCase{"lone_cr", "\r"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- Wavelength ranges: refused before a value is read --------------------------

struct RangeCase {
    const char* what;
    const char* wavelengths;  // line 9 of the block
    int zerosBefore;          // values of 0 written before myoglobin's 240..185 nm
    bool refused;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3WavelengthRanges : public Tornal3HostileInput,
                                public ::testing::WithParamInterface<RangeCase> {};

std::string rangeBlock(const RangeCase& c) {
    Block b;
    b.wavelengths = c.wavelengths;
    b.values.assign(c.zerosBefore, 0.0f);
    for (float v : sp175Values(Myoglobin, 240, 185)) b.values.push_back(v);
    return b.text();
}

TEST_P(Tornal3WavelengthRanges, BeyondTheTablesStopTheRun) {
    const RangeCase& c = GetParam();
    const RunResult r = run(rangeBlock(c) + fixture("myoglobin_set5.INPUT"));
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_TRUE(reasonOnStderr(r)) << r.err;
    EXPECT_EQ(nonFiniteNumberIn(dir.path()), "");
    if (!c.refused) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(countOf(report(), " Final Solution: Aver. of"), 2);
        return;
    }
    EXPECT_EQ(r.status, 1);
    const std::string rep = report();
    EXPECT_NE(rep.find("\n\n  ERROR in file DATA. Wavelength range"), std::string::npos) << rep;
    EXPECT_EQ(rep.find(" SAMPLE CD: FILE from"), std::string::npos) << "no value is read";
    EXPECT_EQ(rep.find(" End of Program"), std::string::npos) << "the run stops";
    EXPECT_FALSE(t3test::exists(dir / "protein.ssc"));
}

// Set 5 keeps 240..185 nm; longer ranges are read whole and trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tornal3WavelengthRanges,
    ::testing::Values(RangeCase{"1000_points_are_read", "1184 185 1", 944, false},
                      RangeCase{"1001_points_are_refused", "1185 185 1", 945, true},
                      RangeCase{"infinite_start", "1e39 185 1", 0, true},
                      RangeCase{"infinite_end", "240 -1e39 1", 0, true},
                      RangeCase{"difference_not_a_number", "1e39 1e39 1", 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Tornal3HostileInput, RepeatCountOfABillionValuesIsNotRead) {
    const RunResult r = run(fixture("huge_point_count.INPUT"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(report().find("\n\n  ERROR in file DATA. Wavelength range of more than 1000 CD "
                            "points\n\n"),
              std::string::npos)
        << report();
}

// --- Reference sets that are not installed ---------------------------------

class Tornal3SetNotInstalled : public Tornal3HostileInput,
                               public ::testing::WithParamInterface<int> {};

TEST_P(Tornal3SetNotInstalled, IsReportedAndCreatesNoFile) {
    const int IBasis = GetParam();
    static const char* const cdFiles[] = {"", "CDDATA.29", "CDDATA.23", "CDDATA.37", "CDDATA.43",
                                          "", "CDDATA.42", "CDDATA.48", "CDDATA.CA"};
    const std::string cdFile = cdFiles[IBasis];
    const std::string ssFile = "SSDATA" + cdFile.substr(6);
    const std::string input = replaced(fixture("set4_not_installed.INPUT"), "\n 0 4\n",
                                       "\n 0 " + std::to_string(IBasis) + "\n");
    const RunResult r = run(input);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(reasonOnStderr(r)) << r.err;
    EXPECT_FALSE(t3test::exists(dir / cdFile));
    EXPECT_FALSE(t3test::exists(dir / ssFile));
    const std::string rep = report();
    EXPECT_NE(rep.find("\n\n *** NOT ANALYSED: reference set " + std::to_string(IBasis) +
                       " is not installed (no file " + cdFile + ") ***\n"),
              std::string::npos)
        << rep;
    EXPECT_EQ(countOf(rep, " End of Program"), 2);
    EXPECT_EQ(countOf(rep, " Final Solution: Aver. of"), 1) << "the next sample runs";
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Sets, Tornal3SetNotInstalled, ::testing::Values(1, 2, 3, 4, 6, 7, 8));

TEST_F(Tornal3HostileInput, SetWithoutItsFractionsFileIsNotAnalysed) {
    fs::remove(dir / "SSDATA.ORI");
    const RunResult r = run(fixture("myoglobin_set5.INPUT"));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_FALSE(t3test::exists(dir / "SSDATA.ORI"));
    EXPECT_NE(report().find(" *** NOT ANALYSED: reference set 5 is not installed (no file "
                            "SSDATA.ORI) ***\n"),
              std::string::npos)
        << report();
    EXPECT_EQ(file("BASIS"), "");
}

// --- CD values beyond any protein's ----------------------------------------

struct ValueCase {
    const char* what;
    const char* from;  // text of the myoglobin fixture replaced
    const char* to;
    bool analysed;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.what;
}

class Tornal3SampleValues : public Tornal3HostileInput,
                            public ::testing::WithParamInterface<ValueCase> {};

TEST_P(Tornal3SampleValues, BeyondTheBoundAreNotAnalysedAndNoOutputHoldsInfOrNan) {
    const ValueCase& c = GetParam();
    const std::string valid = fixture("myoglobin_set5.INPUT");
    const RunResult r = run(replaced(valid, c.from, c.to) + valid);
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_TRUE(reasonOnStderr(r)) << r.err;
    EXPECT_EQ(nonFiniteNumberIn(dir.path()), "");
    const std::string rep = report();
    EXPECT_EQ(countOf(rep, " End of Program"), 2);
    const int notAnalysed = countOf(rep, " Delta(Epsilon) units ***\n");
    if (c.analysed) {
        EXPECT_EQ(notAnalysed, 0) << rep;
    } else {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(notAnalysed, 1) << rep;
        EXPECT_EQ(rep.find(" SAMPLE CD: FILE from"), rep.rfind(" SAMPLE CD: FILE from"))
            << "only the second sample is reported";
        EXPECT_EQ(countOf(file("CalcCD.OUT"), "WL(nm)"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tornal3SampleValues,
    ::testing::Values(ValueCase{"1e20", "  -6.03", "   1E20", false},
                      ValueCase{"beyond_minus_1000", "  -6.03", " -1000.5", false},
                      ValueCase{"plus_1000_is_analysed", "  -6.03", " 1000.0", true},
                      ValueCase{"infinity", "  -6.03", "   1E39", false},
                      ValueCase{"factor_1e30", "240 185 1\n", "240 185 1e30\n", false},
                      // Values near 1e-44 make the decompositions give NaN.
                      ValueCase{"denormal_after_scaling", "240 185 1\n", "240 185 1e-45\n", true},
                      ValueCase{"zero_times_infinity", "240 185 1\n#\n#\n  -0.89",
                                "240 185 1e39\n#\n#\n   0.00", false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Tornal3HostileInput, AbsurdValueNamesItsWavelength) {
    const RunResult r = run(fixture("absurd_cd_value.INPUT"));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(report().find("\n\n *** NOT ANALYSED: the CD value at 230.0 nm lies beyond +-1000 "
                            "Delta(Epsilon) units ***\n"),
              std::string::npos)
        << report();
    EXPECT_EQ(nonFiniteNumberIn(dir.path()), "");
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

TEST_F(Tornal3HostileInput, AbsurdValueOutsideTheSetsWindowIsDropped) {
    Block b;
    b.wavelengths = "241 185 1";
    b.values = {1e20f};
    for (float v : sp175Values(Myoglobin, 240, 185)) b.values.push_back(v);
    const RunResult r = run(b.text());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fractionsOf(file("protein.ssc")).size(), 5u);
}

}  // namespace
