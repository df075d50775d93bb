// ellipton-cli convert and analyze with the processing options, run in-process
// on three sample and three buffer scans in the beamline layout: the spectrum
// written against the hand computation of make_processing_fixtures.py, the log,
// and the combinations refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "spectra/loader.h"
#include "support/cli_run.h"
#include "support/fakes.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::Cli;
using testing::CliRun;

std::string Scan(const std::string& name) {
    return std::string(ELLIPTON_FIXTURES_DIR) + "/processing/" + name;
}

// 1 mg/mL, MRW 100 Da, 0.1 cm: MRE = 100 × mdeg.
const std::vector<std::string> kSample = {"--conc-mg-ml", "1", "--mrw", "100", "--path-cm", "0.1"};

std::vector<std::string> Args(std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<std::string> ThreeScansLessThreeBuffers() {
    return {"--average",          "--baseline",        Scan("buffer.d01"), "--baseline",
            Scan("buffer.d02"),   "--baseline",        Scan("buffer.d03"), Scan("lysozyme.d01"),
            Scan("lysozyme.d02"), Scan("lysozyme.d03")};
}

class ConvertProcessed : public ::testing::Test {
  protected:
    testing::TempDir dir;
};

TEST_F(ConvertProcessed, AveragesAndSubtractsAsComputedByHandWithTheLogBeside) {
    const CliRun r =
        Cli(Args(Args({"convert", "--out", dir.str()}, kSample), ThreeScansLessThreeBuffers()));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string elp = dir.str() + "/lysozyme.ELP", log = dir.str() + "/lysozyme.log";
    EXPECT_THAT(r.out, StartsWith("# raw: lysozyme.d01, lysozyme.d02, lysozyme.d03"));
    EXPECT_THAT(r.out, HasSubstr("\n# baseline: buffer.d01, buffer.d02, buffer.d03"));
    EXPECT_THAT(r.out, HasSubstr("\n" + elp + "\n" + log + "\n"));

    testing::Loader loader;
    ASSERT_TRUE(loader.load(elp));
    const NanometreGrid& grid = loader.last().perNanometre;
    ASSERT_EQ(grid.first(), 190);
    ASSERT_EQ(grid.size(), 11);
    for (int nm = 190; nm <= 200; ++nm)
        EXPECT_NEAR(grid.values[static_cast<std::size_t>(nm - 190)], 100 * (2 * (nm - 195) - 0.4),
                    1e-3)
            << nm;
    EXPECT_THAT(testing::ReadFile(elp),
                StartsWith("Ellipton spectrum: lysozyme, processed (log in lysozyme.log)\n"));
    const std::string logText = testing::ReadFile(log);
    EXPECT_THAT(logText, StartsWith("raw: lysozyme.d01"));
    EXPECT_THAT(logText, HasSubstr("\naverage: 3 scans on 190-200 nm"));
    EXPECT_THAT(logText, HasSubstr("\nunit: millidegrees of ellipticity converted to mean residue "
                                   "ellipticity (path 0.1 cm, 1 mg/mL, MRW 100 Da)\n"));
}

TEST_F(ConvertProcessed, WithoutAverageEachFileIsProcessedAlone) {
    const CliRun r = Cli(
        Args(Args({"convert", "--out", dir.str(), "--zero", "199-200", "--scale", "2"}, kSample),
             {Scan("lysozyme.d01"), Scan("lysozyme.d02")}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Numbered scans of one sample are named by their whole file name.
    EXPECT_THAT(r.out, HasSubstr(dir.str() + "/lysozyme_d01.ELP\n"));
    EXPECT_THAT(r.out, HasSubstr(dir.str() + "/lysozyme_d02.log\n"));
    EXPECT_THAT(r.out, HasSubstr("# zero: mean over 199-200 nm (9.3) subtracted"));
    EXPECT_THAT(r.out, HasSubstr("# zero: mean over 199-200 nm (8.7) subtracted"));
    EXPECT_THAT(r.out, HasSubstr("# scale: multiplied by 2"));
}

TEST_F(ConvertProcessed, HtMaxCutsTheLowEndAndSaysWhatItDropped) {
    const CliRun r = Cli(Args(Args({"convert", "--out", dir.str(), "--ht-max", "600"}, kSample),
                              ThreeScansLessThreeBuffers()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("# HT cut-off at 600 V: 190-191 nm dropped\n"));
    testing::Loader loader;
    ASSERT_TRUE(loader.load(dir.str() + "/lysozyme.ELP"));
    EXPECT_EQ(loader.last().perNanometre.first(), 192);
}

TEST_F(ConvertProcessed, RefusesWhatCannotBeProcessed) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::string elp = std::string(ELLIPTON_FIXTURES_DIR) + "/spectra/cona.ELP";
    const Case cases[] = {
        {{"--smooth", "4", Scan("lysozyme.d01")}, 2, "--smooth needs an odd number of points"},
        {{"--zero", "260-255", Scan("lysozyme.d01")}, 2, "LO must not be above HI"},
        {{"--zero", "255", Scan("lysozyme.d01")}, 2, "--zero needs LO-HI"},
        {{"--ht-max", "-5", Scan("lysozyme.d01")}, 2, "--ht-max needs a number above 0"},
        {{"--average", "--spectrum", "1", Scan("lysozyme.d01")}, 2, "--spectrum picks"},
        {{"--zero", "250-260", Scan("lysozyme.d01")},
         1,
         "lysozyme.d01: the range 250-260 nm is not within the spectrum's 190-200 nm"},
        {{"--baseline", elp, Scan("lysozyme.d01")}, 1, "is read by the workbench's own reader"},
        {{"--average", Scan("lysozyme.d01"), elp}, 1, "is read by the workbench's own reader"},
        {{"--baseline", Scan("missing.d01"), Scan("lysozyme.d01")},
         1,
         "missing.d01: cannot be opened"},
        {{"--scale", "2", "--unit", "delta-a", "--baseline", Scan("buffer.d01"),
          Scan("lysozyme.d01")},
         1,
         "mean residue weight"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(Args(Args({"convert", "--out", dir.str()}, c.args), {}));
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
}

TEST(AnalyzeProcessed, TheLogLeadsTheRowsAsCommentLines) {
    testing::TempDir programs;
    programs.write("DATA.CD", "0,0,0,0,0,0,0,0,0,0");
    std::ostringstream out, err;
    const int status =
        cli::RunAnalyze(Args(Args({"--method", "helix222", "--residues", "129"}, kSample),
                             ThreeScansLessThreeBuffers()),
                        programs.str(), out, err);
    // The fixture stops at 200 nm: helix222 has no 222 nm and says so in its
    // row, which makes the status 1; the rows and the log are what matter here.
    EXPECT_EQ(status, 1) << err.str();
    const std::string csv = out.str();
    const std::string first = Scan("lysozyme.d01");
    EXPECT_THAT(csv, HasSubstr("\n# " + first + ": baseline: buffer.d01, buffer.d02, buffer.d03"));
    EXPECT_THAT(csv, HasSubstr("\n" + first + ",1,,helix222,"));
    // Averaged into the first file's rows: the others have none.
    EXPECT_EQ(csv.find("\n" + Scan("lysozyme.d02") + ","), std::string::npos);
}

}  // namespace
}  // namespace ellipton
