// The shipped DATA.CD as the workbench itself reads it at start-up.
#include <gtest/gtest.h>

#include "data/layout_readers.h"
#include "support/fake_ui.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

TEST(ShippedDataCd, WorkbenchLoadsItAsTheLayoutReaderDoes) {
    const std::string programDir = std::string(ELLIPTON_SOURCE_DIR) + "/data";
    BasisSpectra basis;
    EXPECT_EQ(LoadReferenceSets(programDir, basis), std::nullopt);
    const auto blocks = datatest::ReadDataCd(programDir + "/DATA.CD");
    ASSERT_EQ(blocks.size(), 5u);
    for (int b = 1; b <= 5; ++b) {
        const RefSet& set = basis[b];
        const auto& expected = blocks[b - 1];
        ASSERT_EQ(set.RefNcols, expected.RefNcols) << b;
        ASSERT_EQ(set.RefNpts, expected.RefNpts) << b;
        for (int i = 1; i <= set.RefNpts; ++i) {
            EXPECT_EQ(set.RefWl(i), expected.RefWl[i - 1]);
            for (int j = 1; j <= set.RefNcols; ++j)
                EXPECT_DOUBLE_EQ(set.RefVal(i, j), expected.RefVal[i - 1][j - 1]);
        }
    }
}

}  // namespace
}  // namespace ellipton
