// RESULT.TSV: what a program writes is what the workbench reads back, and a
// damaged file is refused with its line rather than read as a partial answer.
#include "workbench/analysis/program_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ellipton {
namespace {

TEST(ProgramResult, WrittenTextReadsBackToTheSameValues) {
    ProgramResult r;
    r.program = "tornal3_mod";
    r.add("helix", 0.1 + 0.2);  // a value with no short decimal form
    r.add("sheet", -0.052);
    r.add("sheet-antiparallel", 1e-9);
    r.nrmsd = 0.0171;
    r.fitted = {{240, 239}, {-1.25, 0.5}, {-1.2, 0.45}};
    r.note = "two\tfields\nand a line";

    const ProgramResult back = ReadProgramResult(ProgramResultText(r));
    EXPECT_EQ(back.program, "tornal3_mod");
    ASSERT_EQ(back.fractions.size(), 3u);
    EXPECT_EQ(back.fraction("helix"), 0.1 + 0.2);
    EXPECT_EQ(back.fraction("sheet"), -0.052);
    EXPECT_EQ(back.fractions[2].name, "sheet-antiparallel");
    EXPECT_FALSE(back.fraction("turn"));
    EXPECT_EQ(back.nrmsd, 0.0171);
    EXPECT_EQ(back.fitted.wavelengths, r.fitted.wavelengths);
    EXPECT_EQ(back.fitted.measured, r.fitted.measured);
    EXPECT_EQ(back.fitted.fitted, r.fitted.fitted);
    EXPECT_EQ(back.note, "two fields and a line");
}

TEST(ProgramResult, ANoteAloneIsAResultWithoutNumbers) {
    const ProgramResult r = ReadProgramResult(
        "ellipton-result\t1\r\nprogram\tK2D\r\nnote\tneeds 200 to 240 nm\r\nlater\tx\r\n");
    EXPECT_TRUE(r.fractions.empty());
    EXPECT_FALSE(r.nrmsd);
    EXPECT_TRUE(r.fitted.empty());
    EXPECT_EQ(r.note, "needs 200 to 240 nm");
}

TEST(ProgramResult, ANonFiniteValueIsNeverWritten) {
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ProgramResult r;
        r.add("helix", bad);
        EXPECT_THROW(ProgramResultText(r), std::invalid_argument);
        ProgramResult q;
        q.nrmsd = bad;
        EXPECT_THROW(ProgramResultText(q), std::invalid_argument);
    }
}

TEST(ProgramResult, DamagedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"", 1},
        {"helix\t0.3\n", 1},
        {"ellipton-result\t1\nfraction\thelix\tnan\n", 2},
        {"ellipton-result\t1\nfraction\thelix\t0.3x\n", 2},
        {"ellipton-result\t1\nfraction\thelix\n", 2},
        {"ellipton-result\t1\nnrmsd\t\n", 2},
        {"ellipton-result\t1\n\npoint\t240\t1\n", 3},
        {"ellipton-result\t1\npoint\t240.5\t1\t1\n", 2},
        {"ellipton-result\t1\npoint\t240\t1e999\t1\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadProgramResult(c.text);
            ADD_FAILURE() << "read";
        } catch (const ProgramResultError& e) {
            EXPECT_EQ(e.line(), c.line);
        }
    }
}

}  // namespace
}  // namespace ellipton
