// The unit conversions and the unit dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/spectra/unit_conversion.h"
#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/errors.h"

namespace ellipton {
namespace {

TEST(ConvertToMre, Formulas) {
    const UnitParameters none{0, 0};
    const UnitParameters p{0.001, 0.1};
    EXPECT_DOUBLE_EQ(ConvertToMre(-12345, SpectrumUnit::MeanResidueEllipticity, none), -12345);
    EXPECT_NEAR(ConvertToMre(0.001, SpectrumUnit::DeltaA, p), 33000, 1e-9);
    EXPECT_NEAR(ConvertToMre(1, SpectrumUnit::ThetaDegrees, p), 1e6, 1e-6);
    EXPECT_DOUBLE_EQ(ConvertToMre(-8.07, SpectrumUnit::DeltaEpsilon, none), -8.07 * 3300);
    EXPECT_NEAR(ConvertToMre(1, SpectrumUnit::DeltaA, {0.001, -0.1}), -3.3e7,
                1e-3);  // sign follows
}

TEST(ConvertToMre, ZeroPathTimesConcentrationIsRefused) {
    for (SpectrumUnit u : {SpectrumUnit::DeltaA, SpectrumUnit::ThetaDegrees}) {
        EXPECT_THROW(ConvertToMre(1, u, {0, 0.1}), ZeroDivisor);
    }
}

// The workbench's own files and the instrument files convert by one set of
// formulas: a residue molarity m gives what m x MRW mg/mL with that MRW gives.
TEST(ConvertToMre, OwnFilesAndInstrumentFilesConvertAlike) {
    const double l = 0.02, m = 0.0025, mrw = 113.5;
    SampleValues asMass;
    asMass.pathCm = l;
    asMass.concMgMl = m * mrw;
    asMass.mrw = mrw;
    for (CdUnit u : {CdUnit::MeanResidueEllipticity, CdUnit::DeltaEpsilon, CdUnit::Millidegrees,
                     CdUnit::Degrees, CdUnit::DeltaA}) {
        const double own = ConvertToMre(-7.5, RecordedUnit(u), {m, l});
        EXPECT_NEAR(own, -7.5 * MreFactor(u, asMass), 1e-9 * std::abs(own)) << CdUnitName(u);
        EXPECT_EQ(ConversionUnit(RecordedUnit(u)), u);
    }
    EXPECT_EQ(ConversionUnit(SpectrumUnit::ElpFile), CdUnit::MeanResidueEllipticity);
    EXPECT_FALSE(ConversionUnit(SpectrumUnit::Unknown));
}

TEST(UnitDialog, ValidNeedsTwoNonZeroNumbers) {
    const struct {
        const char* concentration;
        const char* cell;
        bool closes;
        double conc, width;
    } cases[] = {
        {"0.001", "0.1", true, 0.001, 0.1},
        {" 1E-3 ", " .1", true, 0.001, 0.1},
        {"0", "0.1", false, 0, 0},
        {"0.001", "abc", false, 0, 0},
        {"0,1", "0.1", false, 0, 0},  // a decimal comma reads as 0
        {"-0.001", "0.1", true, -0.001, 0.1},
        {"1e999", "0.1", false, 0, 0},  // beyond range: stays open
    };
    for (const auto& c : cases) {
        UnitDialog d({5, 5});
        EXPECT_EQ(d.concentrationText, " 5");
        d.concentrationText = c.concentration;
        d.cellWidthText = c.cell;
        const auto p = d.valid();
        ASSERT_EQ(p.has_value(), c.closes) << c.concentration << " " << c.cell;
        if (!p) continue;
        EXPECT_DOUBLE_EQ(p->residueConc, c.conc) << c.concentration;
        EXPECT_DOUBLE_EQ(p->cellWidth, c.width) << c.cell;
    }
}

}  // namespace
}  // namespace ellipton
