// The built tornal2 as the workbench runs it: in a folder holding test.dat and
// ssdata, with its reference spectra beside the executable (or in the folder).
// Input it cannot use ends with one stderr line naming the file and the fault,
// exit status 1 and no `output`, also when an earlier run left one.
#include <gtest/gtest.h>

#include <cmath>

#include "methods/tornal2/tornal2_test_support.h"
#include "tornal3/tornal3_support.h"

namespace {

using namespace ellipton::refsets;
using t3test::readFile;
using t3test::writeFile;

const std::string ProgramDir = ELLIPTON_PROGRAM_DIR;

std::string lysozymeTestDat(int first = 178, int last = 260) {
    const ReferenceSet& all = t2test::sourceProteins();
    std::size_t p = 0;
    while (all.proteins[p].code != "LYSO") ++p;
    std::vector<double> mre;
    for (int wl = first; wl <= last; ++wl)
        mre.push_back(wl > all.firstWl || wl < all.lastWl ? 0.0 : all.At(p, wl) * 3300.0);
    return t2test::workbenchTestDat(first, last, mre);
}

// A run folder as the workbench prepares it, with the shipped pp2 model.
struct RunFolder {
    t3test::TempDir dir{"tornal2-run"};
    RunFolder() {
        writeFile(dir / "test.dat", lysozymeTestDat());
        writeFile(dir / "ssdata", readFile(ProgramDir + "/ssdata.p2"));
    }
    t3test::RunResult run() const { return t3test::runProgram(dir.path(), "tornal2"); }
};

TEST(Tornal2Program, AnalysesAWorkbenchSpectrumWithTheShippedData) {
    RunFolder f;
    const t3test::RunResult r = f.run();
    ASSERT_TRUE(r.orderly()) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string out = readFile(f.dir / "output");
    // The wavelengths both cover: 240..178 nm of the sample's 260..178.
    EXPECT_NE(out.find("Wavelengths used:   240 to 178 nm, 63 points"), std::string::npos) << out;
    EXPECT_NE(out.find("converged"), std::string::npos);
    const std::vector<double> avg = t2test::averageFields(out);
    ASSERT_EQ(avg.size(), 7u) << out;
    // Lysozyme: 0.39 helix, 0.10 sheet in its crystal structure.
    EXPECT_NEAR(avg[0], 0.39, 0.12);
    EXPECT_NEAR(avg[1], 0.10, 0.12);
    EXPECT_NEAR(avg[5], avg[0] + avg[1] + avg[2] + avg[3] + avg[4], 0.0021);
}

TEST(Tornal2Program, ReferenceSpectraInTheWorkingFolderComeFirst) {
    RunFolder f;
    ReferenceSet few = t2test::sourceProteins();
    few.proteins.resize(4);
    t2test::writeReferenceSet(f.dir.path(), few, "ssdata.p2");
    const t3test::RunResult r = f.run();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tornal2: cddata.t2: too few proteins: 4 differ from the sample, the method needs "
              "at least 5\n");
}

TEST(Tornal2Program, UnusableInputNamesTheFileAndLeavesNoOutput) {
    const struct {
        const char* what;
        const char* file;
        std::string text;  // written to file; empty: the file is removed
        std::string message;
    } cases[] = {
        {"no test.dat", "test.dat", "",
         "tornal2: test.dat: cannot be opened (missing or unreadable)\n"},
        {"no ssdata", "ssdata", "", "tornal2: ssdata: cannot be opened (missing or unreadable)\n"},
        {"a letter among the values", "test.dat",
         " TEST\n  10  5   1.000   .1      .000 10    .002    .250     .150\n"
         " 240.00000 231.00000   1    0\n TEST\n  1.00  2.00  x.00\n",
         "tornal2: test.dat: line 5: \"x.00\" is not a number (CD value)\n"},
        {"fewer values than announced", "test.dat",
         " TEST\n  10  5   1.000   .1      .000 10    .002    .250     .150\n"
         " 240.00000 231.00000   1    0\n TEST\n  1.00  2.00\n" +
             std::string(1, '\0') + "\n",
         "tornal2: test.dat: holds 2 CD values where line 2 announces 10\n"},
        {"no wavelength the references cover", "test.dat", lysozymeTestDat(250, 260),
         "tornal2: test.dat: no usable wavelength: the spectrum covers 260 to 250 nm, the "
         "reference spectra (" +
             ProgramDir + "/cddata.t2) 240 to 175 nm\n"},
        {"a model of other proteins", "ssdata",
         " model\n    1    1\n Helix\n    1\n ABCD   1.000\n",
         "tornal2: ssdata: holds 1 proteins where " + ProgramDir + "/cddata.t2 holds 50\n"},
    };
    for (const auto& c : cases) {
        RunFolder f;
        writeFile(f.dir / "output", "a stale result\n");
        if (c.text.empty())
            std::filesystem::remove(f.dir / c.file);
        else
            writeFile(f.dir / c.file, c.text);
        const t3test::RunResult r = f.run();
        EXPECT_TRUE(r.exited) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, c.message) << c.what;
        EXPECT_FALSE(t3test::exists(f.dir / "output")) << c.what;
    }
}

}  // namespace
