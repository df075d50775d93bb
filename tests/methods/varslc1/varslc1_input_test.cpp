// varslc1 on the files the workbench writes: what it reads, what it refuses and
// how, and its result as the workbench's Varselec analysis reads it.
#include <gtest/gtest.h>

#include <functional>

#include "methods/common/input_error.h"
#include "methods/varslc1/comb2_report.h"
#include "methods/varslc1/varselec_input.h"
#include "support/fakes.h"
#include "varslc1_support.h"
#include "workbench/refsets/varselec_data.h"

namespace varslc1test {
namespace {

using ellipton::methods::InputError;
using ellipton::testing::TempDir;
namespace v = ellipton::varslc1;

std::vector<int> firstProteins(int n) {
    std::vector<int> chosen;
    for (int i = 1; i <= n; ++i) chosen.push_back(i);
    return chosen;
}

// A folder with the shipped s.ori and ss.ori and the workbench's inputs for the
// spectrum of source protein 0 over firstWl..lastWl.
struct Inputs {
    TempDir dir;
    Inputs(int firstWl = 175, int lastWl = 240, std::vector<int> chosen = firstProteins(33),
           int removed = 2) {
        writeText(dir.path() / "s.ori", ellipton::refsets::VarselecSpectraText(sources()));
        writeText(dir.path() / "ss.ori", ellipton::refsets::VarselecStructuresText(
                                             sources(), ellipton::refsets::SolubleSource));
        std::vector<double> values;
        for (int wl = firstWl; wl <= lastWl; ++wl)
            values.push_back(wl <= 240 && wl >= 175 ? sources().At(0, wl) * 3300 : -100.0);
        writeWorkbenchInputs(dir.path(), readText(dir.path() / "s.ori"), firstWl, values, chosen,
                             removed);
    }
    v::InputTexts texts() const {
        const fs::path d = dir.path();
        return {readText(d / "n.dta"), readText(d / "b.dta"), readText(d / "s.dta"),
                readText(d / "comctl.dta"), readText(d / "ss.ori")};
    }
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Varslc1Input, ReadsWhatTheWorkbenchWrites) {
    const Inputs in;
    const v::VarselecInput input = v::parseVarselecInput(in.texts());
    EXPECT_EQ(input.sampleName, "/spectra/sample.ELP");
    EXPECT_EQ(input.sampleFirstWl, 175);
    EXPECT_EQ(input.sampleLastWl(), 239);  // the workbench leaves out the last point
    EXPECT_EQ(input.referenceFirstWl, 178);
    ASSERT_EQ(input.references.size(), 33u);
    EXPECT_EQ(input.references[0].name, sources().proteins[0].name);
    EXPECT_EQ(input.references[0].deltaEpsilon.size(), 62u);  // 178..239
    EXPECT_NEAR(*input.references[0].deltaEpsilon[0], sources().At(0, 178), 1e-12);
    EXPECT_NEAR(input.sample[5], sources().At(0, 180), 1e-5);
    EXPECT_EQ(input.kept, 31);
    EXPECT_EQ(input.combinations, 528);
    EXPECT_EQ(input.singularVectors, 5);
}

TEST(Varslc1Input, FitsOnlyWhereTheSampleAndEveryChosenProteinWereMeasured) {
    // 178..260 nm: the references were not measured above 240 nm.
    Inputs in(178, 260, {1, 2, 3, 4, 5, 6, 7, 8}, 2);
    v::InputTexts t = in.texts();
    // Protein 2 (chosen) unmeasured at 200 nm, protein 20 (not chosen) at 210 nm.
    const std::string name2 = sources().proteins[1].name + "\n";
    const std::size_t record2 = t.sDta.find(name2);
    const std::size_t at200 = t.sDta.find("200 ", record2);
    t.sDta.replace(at200, t.sDta.find('\n', at200) - at200, "200  unmeasured");
    const std::size_t record20 = t.sDta.find(sources().proteins[19].name + "\n");
    const std::size_t at210 = t.sDta.find("210 ", record20);
    t.sDta.replace(at210, t.sDta.find('\n', at210) - at210, "210  unmeasured");

    const v::VarselecInput input = v::parseVarselecInput(t);
    const v::FitProblem problem = v::buildFitProblem(input);
    std::vector<int> expected;
    for (int wl = 178; wl <= 240; ++wl)
        if (wl != 200) expected.push_back(wl);
    EXPECT_EQ(problem.wavelengths, expected);
    const std::string head = v::comb2Head(input, problem);
    EXPECT_NE(head.find(" Wavelengths fitted: 178-199, 201-240 nm (62 points)"), std::string::npos)
        << head;
    EXPECT_NE(head.find(" Not fitted: 200, 241-259 nm"), std::string::npos) << head;
}

TEST(Varslc1Input, RefusesWhatItCannotUseNamingTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(v::InputTexts&)> spoil;
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"n.dta empty", [](auto& t) { t.nDta = ""; }, "n.dta", "the number of reference proteins"},
        {"point count", [](auto& t) { t.nDta = replaced(t.nDta, "   65 ", "   64 "); }, "n.dta",
         "does not match the wavelengths 175 to 240"},
        {"step", [](auto& t) { t.nDta = replaced(t.nDta, "1.0", "2.0"); }, "n.dta",
         "step must be 1 nm"},
        {"no point", [](auto& t) { t.nDta = "   33  175.0 175.0   1.0   0   5\n"; }, "n.dta",
         "no usable wavelength"},
        {"value missing",
         [](auto& t) { t.bDta = t.bDta.substr(0, t.bDta.rfind('\n', t.bDta.size() - 2) + 1); },
         "b.dta", "holds 64 values, n.dta says 65"},
        {"value not a number", [](auto& t) { t.bDta = replaced(t.bDta, "\n", "\nabc\n"); }, "b.dta",
         "line 2: \"abc\" is not a number"},
        {"value beyond any protein's",
         [](auto& t) {
             const auto at = t.bDta.find('\n') + 1;
             t.bDta.replace(at, t.bDta.find('\n', at) - at, "1e307");
         },
         "b.dta", "line 2: \"1e307\" lies beyond +-1000 delta-epsilon"},
        {"value beyond, negative",
         [](auto& t) {
             const auto at = t.bDta.find('\n') + 1;
             t.bDta.replace(at, t.bDta.find('\n', at) - at, "-1000.5");
         },
         "b.dta", "line 2: \"-1000.5\" lies beyond"},
        {"s.dta short", [](auto& t) { t.sDta.resize(t.sDta.size() / 2); }, "s.dta",
         "lines, not 33 proteins"},
        {"s.dta wrong wavelength", [](auto& t) { t.sDta = replaced(t.sDta, "178 ", "179 "); },
         "s.dta", "line 2: \"<wavelength> <value>\" for 178 nm expected"},
        {"s.dta value",
         [](auto& t) {
             const auto at = t.sDta.find("180 ");
             t.sDta.replace(at, t.sDta.find('\n', at) - at, "180 abc");
         },
         "s.dta", "line 4: \"abc\" is not a number"},
        {"ss.ori of another set",
         [](auto& t) { t.ssOri = replaced(t.ssOri, sources().proteins[0].name, "Other protein"); },
         "ss.ori", "do not belong together"},
        {"ss.ori short", [](auto& t) { t.ssOri.resize(t.ssOri.size() / 2); }, "ss.ori",
         "do not belong together"},
        {"ss.ori fraction", [](auto& t) { t.ssOri = replaced(t.ssOri, "0.000", "zero"); }, "ss.ori",
         "\"zero\" is not a number"},
        {"count mismatch", [](auto& t) { t.comctl = replaced(t.comctl, "528", "527"); },
         "comctl.dta", "number of combinations is 527, but keeping 31 of 33 proteins gives 528"},
        {"too few proteins",
         [](auto& t) { t.comctl = "    6    4      1     15\n  1  2  3  4  5  6"; }, "comctl.dta",
         "too few proteins"},
        {"protein twice", [](auto& t) { t.comctl = "    3    1      1      3\n  1  2  2"; },
         "comctl.dta", "chosen twice"},
        {"protein beyond s.ori", [](auto& t) { t.comctl.replace(t.comctl.rfind(" 33"), 3, " 34"); },
         "comctl.dta", "a protein number must be a whole number from 1 to 33"},
        {"too many combinations",
         [](auto& t) { t.comctl = replaced(t.comctl, "   31 ", "   16 "); }, "comctl.dta",
         "more than 1000000 combinations"},
    };
    const Inputs in;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v::InputTexts t = in.texts();
        c.spoil(t);
        try {
            v::buildFitProblem(v::parseVarselecInput(t));
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.fault();
        }
    }
}

TEST(Varslc1Input, NoWavelengthInTheReferenceRange) {
    const Inputs in(270, 300);
    try {
        v::parseVarselecInput(in.texts());
        FAIL();
    } catch (const InputError& e) {
        EXPECT_EQ(e.file(), "s.dta");
        EXPECT_NE(e.fault().find("no usable wavelength"), std::string::npos);
    }
}

TEST(Varslc1Result, ReadByTheWorkbenchsAnalysis) {
    const Inputs in(175, 240, firstProteins(33), 2);
    const v::VarselecInput input = v::parseVarselecInput(in.texts());
    const std::string report = v::varselecReport(input);
    writeText(in.dir.path() / "sample.OUT", report);

    // The means the analysis should find: every combination fitted again here.
    const v::FitProblem problem = v::buildFitProblem(input);
    v::CombinationFitter fitter(problem, input.singularVectors);
    v::Combinations combinations(33, 31);
    std::array<double, 5> sum{};
    int count = 0;
    do {
        const v::CombinationFit fit = fitter.fit(combinations.current());
        for (int c = 0; c < 5; ++c) sum[c] += fit.fractions[c];
        ++count;
    } while (combinations.next());
    ASSERT_EQ(count, 528);

    const Analysis a = analyseWithWorkbench(in.dir.path() / "sample.OUT", in.dir.path(), 10, 300);
    EXPECT_EQ(a.kept, 528);
    for (int c = 0; c < 5; ++c) EXPECT_NEAR(a.mean[c], sum[c] / count, 1e-4) << c;
    // With k = 2 every protein stands in 496 of the 528 combinations.
    EXPECT_NE(a.listing.find("Protein :  1 " + sources().proteins[0].name), std::string::npos);
    EXPECT_NE(a.listing.find("is present 496 times over  528"), std::string::npos);
    EXPECT_EQ(a.listing.find("REMOVED"), std::string::npos);

    // The head holds no line the analysis would take for a combination, and the
    // last combination line ends the file.
    const auto first = report.find("\n       1  ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(report.find("Number of combinations: 528"), report.find("Number of combinations"));
    const auto lastLine = report.rfind('\n', report.size() - 2) + 1;
    EXPECT_EQ(report.substr(lastLine, 10), "     528  ");
    EXPECT_EQ(report.substr(lastLine + 62, 5), " 3  4");  // proteins 1 and 2 removed
}

TEST(Varslc1Program, WritesCOMB2OrNothingAndSaysWhy) {
    Inputs in(190, 240, firstProteins(33), 2);
    const fs::path d = in.dir.path();
    const RunResult ok = runVarslc1(d);
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    EXPECT_NE(readText(d / "COMB2.OP").find(" Wavelengths fitted: 190-239 nm (50 points)"),
              std::string::npos);

    // A stale result goes before the input is read.
    fs::remove(d / "comctl.dta");
    const RunResult missing = runVarslc1(d);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("varslc1: comctl.dta: is missing", 0), 0u) << missing.err;
    EXPECT_FALSE(fs::exists(d / "COMB2.OP"));

    const RunResult usage = runVarslc1(d, {"NUL"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "varslc1: usage: varslc1 [CON]\n");
}

}  // namespace
}  // namespace varslc1test
