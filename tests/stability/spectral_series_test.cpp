// A series of spectra as a fit and the SVD take it: the series values read
// from the readers' labels, the curves at a wavelength or over a range, and
// the number of components above the noise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stability/synthetic_curves.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/stability/spectral_series.h"
#include "workbench/stability/spectral_svd.h"

namespace ellipton {
namespace {

using test::MeltSeries;
using test::Steps;
using ::testing::HasSubstr;

GridSpectrum Member(std::string label, int firstNm, std::vector<double> values) {
    return {std::move(label), firstNm, std::move(values), {}};
}

TEST(SpectralSeries, ReadsTheSeriesValuesFromTheLabels) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::optional<Denaturation> stated;
        Denaturation kind;
        std::string axis;
        std::vector<double> x;  // ascending
    };
    const Case cases[] = {
        {"melt",
         {"45.1 \xC2\xB0"
          "C",
          "25.08 \xC2\xB0"
          "C"},
         {},
         Denaturation::Thermal,
         "Temperature",
         {25.08, 45.1}},
        {"urea", {"Urea (M) 0", "Urea (M) 2.5"}, {}, Denaturation::Chemical, "Urea", {0, 2.5}},
        {"gdmcl_millimolar",
         {"GdmCl [mM] 500", "GdmCl [mM] 0"},
         {},
         Denaturation::Chemical,
         "GdmCl",
         {0, 0.5}},
        {"bare_numbers_stated_thermal",
         {"20", "30"},
         Denaturation::Thermal,
         Denaturation::Thermal,
         "Temperature",
         {20, 30}},
        {"titrant_stated_chemical",
         {"Titrant 1", "Titrant 0"},
         Denaturation::Chemical,
         Denaturation::Chemical,
         "Denaturant",
         {0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<GridSpectrum> members = {Member(c.labels[0], 200, {1, 2, 3}),
                                                   Member(c.labels[1], 201, {4, 5, 6})};
        const SpectralSeries s = SeriesOfSpectra(members, c.stated);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.axisName, c.axis) << c.name;
        EXPECT_EQ(s.x, c.x) << c.name;
        EXPECT_EQ(s.firstNm, 201) << c.name;  // the wavelengths both cover
        EXPECT_EQ(s.lastNm, 202) << c.name;
    }
}

TEST(SpectralSeries, CurvesFollowTheSortedSeries) {
    const SpectralSeries s = SeriesOfSpectra({Member("30 \xC2\xB0"
                                                     "C",
                                                     200, {1, 2, 3}),
                                              Member("10 \xC2\xB0"
                                                     "C",
                                                     200, {7, 8, 9})},
                                             std::nullopt);
    const UnfoldingCurve c = CurveAt(s, 201);
    EXPECT_EQ(c.label, "201 nm");
    EXPECT_EQ(c.x, (std::vector<double>{10, 30}));
    EXPECT_EQ(c.y, (std::vector<double>{8, 2}));
    EXPECT_EQ(CurvesOver(s, 202, 200).size(), 3u);
    EXPECT_THROW(CurveAt(s, 203), FormatError);
    EXPECT_EQ(NearestCovered(s, 222), 202);
}

TEST(SpectralSeries, AsksOrRefusesWhatTheLabelsLeaveOpen) {
    struct Case {
        const char* name;
        std::vector<GridSpectrum> members;
        std::optional<Denaturation> stated;
        const char* reason;
    };
    const Case cases[] = {
        {"bare_numbers", {Member("20", 200, {1}), Member("30", 200, {2})}, {}, "choose the model"},
        {"melt_as_titration",
         {Member("20 \xC2\xB0"
                 "C",
                 200, {1}),
          Member("30 \xC2\xB0"
                 "C",
                 200, {2})},
         Denaturation::Chemical,
         "temperature ramp, not the model chosen"},
        {"mixed",
         {Member("20 \xC2\xB0"
                 "C",
                 200, {1}),
          Member("Urea 2", 200, {2})},
         {},
         "different quantities"},
        {"no_common_wavelength",
         {Member("20 \xC2\xB0"
                 "C",
                 200, {1, 2}),
          Member("30 \xC2\xB0"
                 "C",
                 210, {2})},
         {},
         "share no wavelength"},
        {"one_member",
         {Member("20 \xC2\xB0"
                 "C",
                 200, {1})},
         {},
         "at least two"},
    };
    for (const Case& c : cases) {
        try {
            SeriesOfSpectra(c.members, c.stated);
            ADD_FAILURE() << c.name << " was read";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.name;
        }
    }
}

TEST(SpectralSeries, GlobalFitOverARangeRecoversTheMelt) {
    const TwoStateModel thermal;
    const auto members = MeltSeries(thermal, {57, 320}, Steps(5, 91, 44), 200, 260, 150);
    const SpectralSeries s = SeriesOfSpectra(members, std::nullopt);
    const TwoStateFit fit = FitTwoState(CurvesOver(s, 215, 230), thermal);
    ASSERT_TRUE(fit.tm);
    ASSERT_TRUE(fit.dh);
    EXPECT_NEAR(fit.tm->value, 57, 3 * fit.tm->se);
    EXPECT_NEAR(fit.dh->value, 320, 3 * fit.dh->se);
    EXPECT_EQ(fit.curves.size(), 16u);
}

TEST(SpectralSvd, CountsTheSpeciesOfTheSeries) {
    const TwoStateModel thermal;
    const std::vector<double> temps = Steps(5, 91, 44);
    // Two states: two components above the noise.
    const SpectralSvd twoState =
        SvdOfSeries(SeriesOfSpectra(MeltSeries(thermal, {57, 320}, temps, 200, 260, 150), {}));
    EXPECT_EQ(twoState.significant, 2);
    EXPECT_EQ(twoState.basisSpectra.front().size(), 61u);
    EXPECT_EQ(twoState.amplitudes.front().size(), 44u);
    EXPECT_TRUE(std::is_sorted(twoState.singularValues.rbegin(), twoState.singularValues.rend()));
    // No transition inside the range (and no temperature slope): one component.
    auto still = MeltSeries(thermal, {300, 320}, temps, 200, 260, 0);
    const std::vector<double> first = still.front().values;
    std::mt19937 random(5);
    std::normal_distribution<double> gauss(0, 150);
    for (GridSpectrum& m : still)
        for (std::size_t i = 0; i < m.values.size(); ++i) m.values[i] = first[i] + gauss(random);
    EXPECT_EQ(SvdOfSeries(SeriesOfSpectra(still, {})).significant, 1);
}

}  // namespace
}  // namespace ellipton
