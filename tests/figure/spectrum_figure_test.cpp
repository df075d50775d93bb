// Spectra as figure curves: the unit asked, the legend's entries, the range typed.
#include "workbench/figure/spectrum_figure.h"

#include <gtest/gtest.h>

#include "workbench/figure/figure_choices.h"
#include "workbench/spectra/instrument_loading.h"

namespace ellipton::figure {
namespace {

Spectrum Measured(const std::string& label, std::vector<double> mre) {
    Spectrum sp;
    sp.label = label;
    sp.firstWavelength = 200;
    sp.step = 0.5;
    sp.values = std::move(mre);
    return sp;
}

SpectrumFigureOptions Options(FigureUnit unit) {
    SpectrumFigureOptions o;
    o.unit = unit;
    return o;
}

TEST(SpectrumFigure, ValuesInTheUnitAsked) {
    Spectrum sp = Measured(" 1)lyso.csv", {-12000, 3300});
    sp.cell = SampleCell{0.1, 9e-4};
    const struct {
        FigureUnit unit;
        double first, second;
        const char* title;
    } cases[] = {
        {FigureUnit::MeanResidueEllipticity, -12, 3.3, "[θ]MRW (10³ deg cm² dmol⁻¹)"},
        {FigureUnit::DeltaEpsilon, -12000 / 3300.0, 1, "Δε (M⁻¹ cm⁻¹)"},
        // θ(mdeg) = 10 × l × c × [θ]
        {FigureUnit::Millidegrees, -10.8, 10 * 0.1 * 9e-4 * 3300, "θ (mdeg)"},
    };
    for (const auto& c : cases) {
        const FigureContent fig = SpectraFigure({&sp}, Options(c.unit));
        ASSERT_EQ(fig.curves.size(), 1u);
        EXPECT_NEAR(fig.curves[0].y[0], c.first, 1e-9);
        EXPECT_NEAR(fig.curves[0].y[1], c.second, 1e-9);
        EXPECT_EQ(fig.curves[0].x, (std::vector<double>{200, 200.5}));
        EXPECT_EQ(PlainText(fig.yTitle), c.title);
    }
}

TEST(SpectrumFigure, MillidegreesGiveBackTheNumbersOfTheFile) {
    GridSpectrum grid;
    grid.firstNm = 190;
    grid.values = {-4.2, -17.5, 3.0};
    SampleValues sample;
    sample.pathCm = 0.1;
    sample.concMgMl = 0.2;
    sample.mrw = 112;
    Spectrum sp = InstrumentSpectrum(grid, CdUnit::Millidegrees, sample);
    sp.label = " 1)melt.csv";
    const FigureContent fig = SpectraFigure({&sp}, Options(FigureUnit::Millidegrees));
    for (std::size_t i = 0; i < grid.values.size(); ++i)
        EXPECT_NEAR(fig.curves[0].y[i], grid.values[i], 1e-9);
}

TEST(SpectrumFigure, MillidegreesAreRefusedForASpectrumWithoutPathAndConcentration) {
    const Spectrum known = [] {
        Spectrum sp = Measured(" 1)a.csv", {-1000});
        sp.cell = SampleCell{0.1, 1e-3};
        return sp;
    }();
    const Spectrum perResidue = Measured(" 2)b.elp", {-1000});
    try {
        SpectraFigure({&known, &perResidue}, Options(FigureUnit::Millidegrees));
        FAIL() << "no error";
    } catch (const FigureError& e) {
        EXPECT_NE(std::string(e.what()).find("2)b.elp"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("millidegrees"), std::string::npos) << e.what();
    }
    // The other units need nothing of the sample.
    EXPECT_NO_THROW(SpectraFigure({&known, &perResidue}, Options(FigureUnit::DeltaEpsilon)));
}

TEST(SpectrumFigure, LegendEntriesWithoutTheSlotNumberUnlessAsked) {
    Spectrum a = Measured(" 1)Myoglobin.csv", {1});
    Spectrum b = Measured("12)melt.txt 80 °C", {1});
    Spectrum c = Measured(RenamedLabel(" 3)x.ASC", "Lysozyme, pH 7"), {1});
    const FigureContent plain = SpectraFigure({&a, &b, &c}, {});
    EXPECT_EQ(plain.curves[0].label, "Myoglobin.csv");
    EXPECT_EQ(plain.curves[1].label, "melt.txt 80 °C");
    EXPECT_EQ(plain.curves[2].label, "Lysozyme, pH 7");
    SpectrumFigureOptions numbered;
    numbered.slotNumbers = true;
    EXPECT_EQ(SpectraFigure({&c}, numbered).curves[0].label, " 3)Lysozyme, pH 7");
}

TEST(SpectrumFigure, DrawnSpectraAreTheShownOnesNotHidden) {
    SpectrumSet set;
    for (int s = 1; s <= 3; ++s) set.store(s, Measured(SlotLabel(s, "f.csv"), {1}));
    set.setCount(3);
    set.show(3);
    set.setHidden(2, true);
    const auto drawn = DrawnSpectra(set);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], &set.slot(3));
    EXPECT_EQ(drawn[1]->colour, DefaultCurveColors[2]);  // its own colour
}

TEST(WavelengthRange, TypedAsLowDashHigh) {
    const struct {
        const char* text;
        double lo, hi;  // 0, 0: refused
    } cases[] = {
        {"190-260", 190, 260}, {" 200.5 - 240 ", 200.5, 240},
        {"260-190", 0, 0},     {"190", 0, 0},
        {"190-", 0, 0},        {"a-b", 0, 0},
        {"190-260nm", 0, 0},   {"", 0, 0},
    };
    for (const auto& c : cases) {
        const ParsedRange r = ParseWavelengthRange(c.text);
        if (c.lo == 0) {
            EXPECT_FALSE(r.range) << c.text;
            EXPECT_FALSE(r.error.empty()) << c.text;
        } else {
            ASSERT_TRUE(r.range) << c.text;
            EXPECT_DOUBLE_EQ(r.range->lo, c.lo);
            EXPECT_DOUBLE_EQ(r.range->hi, c.hi);
        }
    }
}

TEST(FigureChoices, TheRangeAsChosen) {
    FigureChoices c;
    const AxisRange zoomed{200, 230};
    EXPECT_FALSE(OptionsOf(c, zoomed).range);  // all wavelengths
    c.range = RangeChoice::Zoomed;
    EXPECT_DOUBLE_EQ(OptionsOf(c, zoomed).range->lo, 200);
    EXPECT_FALSE(OptionsOf(c, std::nullopt).range);  // not zoomed: all of it
    c.range = RangeChoice::Typed;
    c.typedRange = "190-250";
    EXPECT_DOUBLE_EQ(OptionsOf(c, zoomed).range->hi, 250);
    c.typedRange = "250";
    EXPECT_THROW(OptionsOf(c, zoomed), FigureError);
}

}  // namespace
}  // namespace ellipton::figure
