// Accuracy against the crystal structures, each reference protein left out: its
// spectrum, as the workbench holds it (mean residue ellipticity), goes through
// the workbench's writer of CONTIN.IN to the CONTIN program, whose reference
// set is rebuilt without every measurement of that protein.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "contin_support.h"
#include "support/fakes.h"
#include "workbench/analysis/programs/summary_lines.h"
#include "workbench/refsets/contin_data.h"

namespace ellipton::contin {
namespace {

TEST(ContinAccuracy, LeaveOneOutAgainstTheCrystalStructures) {
    const auto& ref = test::sp175();
    double helix2 = 0, sheet2 = 0;
    for (std::size_t p = 0; p < ref.proteins.size(); ++p) {
        const auto& protein = ref.proteins[p];
        SCOPED_TRACE(protein.name);
        testing::TempDir dir;
        test::writeText(
            dir.path() / "CONTIN.REF",
            refsets::ContinReferenceText(test::without(ref, protein.name), refsets::SolubleSource));
        test::writeText(dir.path() / "CONTIN.IN", test::continInputOf(ref, p));
        const auto r = test::runIn(dir.path());
        ASSERT_TRUE(r.ok()) << r.err;
        // The fractions as the workbench's summary takes them from the report.
        const std::string line = ContinSummaryLine(test::readText(dir.path() / "CONTIN.CNT"));
        double helix = 0, sheet = 0, rest = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), " CONTIN method %lf %lf %lf", &helix, &sheet, &rest), 3)
            << line;
        const auto& f = protein.fractions;
        const double dh = helix - (f[refsets::HelixRegular] + f[refsets::HelixDistorted]);
        const double ds = sheet - (f[refsets::StrandRegular] + f[refsets::StrandDistorted]);
        helix2 += dh * dh;
        sheet2 += ds * ds;
    }
    const double n = static_cast<double>(ref.proteins.size());
    const double helixRms = std::sqrt(helix2 / n), sheetRms = std::sqrt(sheet2 / n);
    RecordProperty("helix_rms", std::to_string(helixRms));
    RecordProperty("sheet_rms", std::to_string(sheetRms));
    std::printf("CONTIN leave-one-out RMS: helix %.3f, sheet %.3f\n", helixRms, sheetRms);
    EXPECT_LT(helixRms, 0.10);
    EXPECT_LT(sheetRms, 0.12);
}

}  // namespace
}  // namespace ellipton::contin
