// The CONTIN program as the workbench runs it: in its working folder, with its
// reference set found there or beside the program; a fault gives one line on
// stderr naming the file, a non-zero exit and no report (a stale one removed).
#include <gtest/gtest.h>

#include "contin_support.h"
#include "support/fakes.h"
#include "workbench/refsets/contin_data.h"

namespace ellipton::contin {
namespace {

using test::fs::path;

const std::string Lysozyme = test::continInputOf(test::sp175(), 26);

TEST(ContinProgram, WritesItsReportWithTheReferenceSetOfTheProgramFolder) {
    testing::TempDir dir;
    test::writeText(dir.path() / "CONTIN.IN", Lysozyme);
    const auto r = test::runIn(dir.path());
    EXPECT_TRUE(r.ok()) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string report = test::readText(dir.path() / "CONTIN.CNT");
    EXPECT_NE(report.find("++  CHOSEN SOLUTION  "), std::string::npos);
    EXPECT_NE(report.find("50 proteins"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CONTIN.CNT.part"));
}

TEST(ContinProgram, AReferenceSetInTheWorkingFolderComesFirst) {
    testing::TempDir dir;
    test::writeText(dir.path() / "CONTIN.IN", Lysozyme);
    test::writeText(dir.path() / "CONTIN.REF",
                    refsets::ContinReferenceText(test::without(test::sp175(), "Lysozyme"),
                                                 refsets::SolubleSource));
    ASSERT_TRUE(test::runIn(dir.path()).ok());
    EXPECT_NE(test::readText(dir.path() / "CONTIN.CNT").find("49 proteins"), std::string::npos);
}

TEST(ContinProgram, UnusableInputEndsWithoutAReport) {
    // Without its last line, the values of 191 and 190 nm.
    const std::string cut = Lysozyme.substr(0, Lysozyme.rfind('\n'));
    struct Case {
        const char* what;
        const char* input;  // nullptr: no CONTIN.IN
        std::string message;
    };
    const Case cases[] = {
        {"missing input", nullptr, "CONTIN: CONTIN.IN: cannot be opened (missing or unreadable)\n"},
        {"cut short", cut.c_str(),
         "CONTIN: CONTIN.IN: ends after 49 of the 51 values announced on line 12\n"},
        {"not a card file", "hello\n",
         "CONTIN: CONTIN.IN: has no END card after its control cards\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        if (c.input) test::writeText(dir.path() / "CONTIN.IN", c.input);
        test::writeText(dir.path() / "CONTIN.CNT", "an earlier sample's report\n");
        const auto r = test::runIn(dir.path());
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "CONTIN.CNT"));
    }
}

TEST(ContinProgram, AMissingReferenceSetIsNamed) {
    // A copy of the program in a folder without CONTIN.REF, run there.
    testing::TempDir dir;
    std::filesystem::copy_file(test::builtProgram(), dir.path() / "CONTIN");
    test::writeText(dir.path() / "CONTIN.IN", Lysozyme);
    const auto r = test::runIn(dir.path(), dir.path() / "CONTIN");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "CONTIN: CONTIN.REF: is missing: it belongs in the program folder (" +
                         dir.str() + ")\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CONTIN.CNT"));

    test::writeText(dir.path() / "CONTIN.REF", "a title\n50 240 190\nALDO 0.4 0.2\n");
    const auto damaged = test::runIn(dir.path(), dir.path() / "CONTIN");
    EXPECT_EQ(damaged.err,
              "CONTIN: CONTIN.REF: line 3: the record of protein 1 must start with its code, "
              "helix, sheet and remainder fractions\n");
}

}  // namespace
}  // namespace ellipton::contin
