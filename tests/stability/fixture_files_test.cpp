// The melt and titration fixtures (tests/fixtures/stability, written by
// make_unfolding_fixtures.py from known parameters) read in each layout and
// fitted: the known midpoints come back within their standard errors, and the
// ramp that stops before its midpoint and the flat curve give none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "workbench/stability/unfolding_source.h"

namespace ellipton {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ELLIPTON_FIXTURES_DIR) + "/stability/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Expected {
    std::string label;
    std::optional<double> midpoint;  // Tm or Cm; nothing: no transition
};

struct FixtureCase {
    const char* file;
    Denaturation kind;
    std::vector<Expected> curves;  // a series: the curve at 222 nm
};

class FixtureFiles : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureFiles, GiveTheirKnownMidpoints) {
    const FixtureCase& k = GetParam();
    const UnfoldingSource source = ReadUnfoldingSource(Fixture(k.file), {});
    ASSERT_EQ(source.kind(), k.kind);
    const std::vector<UnfoldingCurve> curves =
        source.series ? std::vector<UnfoldingCurve>{CurveAt(*source.series, 222)}
                      : source.curves->curves;
    ASSERT_EQ(curves.size(), k.curves.size());
    TwoStateModel model;
    model.kind = k.kind;
    model.temperatureC = source.temperatureC;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        EXPECT_EQ(curves[c].label, k.curves[c].label);
        const TwoStateFit fit = FitTwoState({curves[c]}, model);
        const auto& found = k.kind == Denaturation::Thermal ? fit.tm : fit.cm;
        if (!k.curves[c].midpoint) {
            EXPECT_FALSE(found) << curves[c].label;
            continue;
        }
        ASSERT_TRUE(found) << curves[c].label << ": " << fit.note();
        EXPECT_NEAR(found->value, *k.curves[c].midpoint, 3 * found->se) << curves[c].label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FixtureFiles,
    ::testing::Values(
        // Series labels are the temperatures plus 0.08 °C (as a probe reads them).
        FixtureCase{"jasco_melt_series.txt", Denaturation::Thermal, {{"222 nm", 57.08}}},
        FixtureCase{"chirascan_melt.csv", Denaturation::Thermal, {{"222 nm", 57}}},
        FixtureCase{"jasco_222_melt.txt", Denaturation::Thermal, {{"CD[mdeg]", 62}}},
        FixtureCase{"melt_table.csv",
                    Denaturation::Thermal,
                    {{"WT", 57}, {"L45A", 48}, {"peptide", std::nullopt}}},
        FixtureCase{
            "urea_titration.csv", Denaturation::Chemical, {{"sample 1", 3.2}, {"sample 2", 3.4}}},
        FixtureCase{"cut_ramp.txt", Denaturation::Thermal, {{"cut", std::nullopt}}}),
    [](const auto& info) {
        std::string name = info.param.file;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

TEST(FixtureFiles, ATitrationStatesItsTemperatureAndASeriesItsSignalUnit) {
    EXPECT_EQ(ReadUnfoldingSource(Fixture("urea_titration.csv"), {}).temperatureC, 25);
    const UnfoldingSource series = ReadUnfoldingSource(Fixture("jasco_melt_series.txt"), {});
    EXPECT_EQ(series.unit, CdUnit::Millidegrees);
    EXPECT_FALSE(series.inMre);  // no concentration: the fit stays in millidegrees
    EXPECT_EQ(series.series->x.size(), 44u);
    SourceRequest withSample;
    withSample.sample.residueMolar = 0.2 / 110;
    withSample.sample.pathCm = 0.1;
    EXPECT_TRUE(ReadUnfoldingSource(Fixture("jasco_melt_series.txt"), withSample).inMre);
}

}  // namespace
}  // namespace ellipton
