// The decompositions of a sample are computed once and reused by every
// iteration; the report and the result files must be exactly those of
// decomposing afresh in every iteration.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tornal3/basis.h"
#include "tornal3/fio.h"
#include "tornal3/getstr.h"
#include "tornal3/reference_sets.h"
#include "tornal3/tornal3_support.h"

namespace {

using namespace tornal3;
using namespace t3test;

struct Case {
    const char* what;
    int protein;
    int IBasis;
    bool print;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Runs selbas, order and getstr for one SP175 protein against the other 49,
// in dir, with the units the main program would have open.
// firstValue, when given, replaces the sample's value at 240 nm.
void analyse(const fs::path& dir, const Case& c, Decompositions decompositions,
             std::optional<float> firstValue = std::nullopt) {
    writeSp175Set(dir, c.IBasis, c.protein);
    writeFile(dir / "INPUT", "        0\n");
    WorkingDirectory cwd(dir);
    fio::open(5, "INPUT");
    fio::open(6, "TORNAL3.OUT");
    fio::open(1, "BASIS");
    fio::open(2, "CalcCD.OUT");

    const ReferenceSet* set = referenceSet(c.IBasis);
    static Basis basis;
    SampleRun run;
    run.NCD = 56;
    run.NSS = set->NSS;
    run.ISeg = set->ISeg;
    run.IBasis = c.IBasis;
    run.PRNT = c.print;
    run.StrName = set->StrName;
    run.WLBegin = 240.0f;
    run.WLEnd = 185.0f;
    run.Title.fill(fio::name("    "));
    for (int i = 0; i < 56; ++i) run.b[i] = sp175().at(c.protein, 240 - i);
    if (firstValue) run.b[0] = *firstValue;
    ASSERT_TRUE(
        selbas(run.sampleName, run.b.data(), run.NCD, run.NSS, run.WLBegin, run.IBasis, basis));
    order(basis, run.NCD, run.NSS);
    getstr(basis, run, IterationLimits{}, decompositions);

    for (int unit : {1, 2, 5, 6}) fio::close(unit);
    fio::commitOutputs();  // protein.ssc
}

class Tornal3DecompositionReuse : public ::testing::TestWithParam<Case> {};

TEST_P(Tornal3DecompositionReuse, OutputIsByteIdenticalToDecomposingAfresh) {
    TempDir once("once"), afresh("afresh");
    analyse(once.path(), GetParam(), Decompositions::OncePerSample);
    analyse(afresh.path(), GetParam(), Decompositions::Recompute);
    for (const char* name : {"TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc"}) {
        const std::string a = readFile(once / name);
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == readFile(afresh / name)) << name << " differs";
    }
    EXPECT_NE(readFile(once / "TORNAL3.OUT").find(" Final Solution"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, Tornal3DecompositionReuse,
                         ::testing::Values(Case{"myoglobin_set5_printing", 34, 5, true},
                                           Case{"concanavalin_set3", 15, 3, false},
                                           Case{"aldolase_set5", 0, 5, false},
                                           Case{"lysozyme_set3_printing", 32, 3, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The program itself analyses no sample with an infinite value; given one, no
// decomposition with the sample converges, and the report says so.
TEST(Tornal3Decompositions, ThatDoNotConvergeAreReported) {
    TempDir dir("warning");
    analyse(dir.path(), Case{"myoglobin_set5", 34, 5, false}, Decompositions::OncePerSample,
            std::numeric_limits<float>::infinity());
    const std::string rep = readFile(dir / "TORNAL3.OUT");
    EXPECT_NE(rep.find("\n WARNING: the decomposition did not converge for 45 basis sizes of the "
                       "spectra, from  6 to 50\n"
                       " Their partial results were used: treat this result with care.\n"),
              std::string::npos)
        << rep;
}

}  // namespace
