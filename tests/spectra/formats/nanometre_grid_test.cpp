// Resampling onto the one-nanometre grid: fine steps averaged, coarse steps and
// off-grid starts interpolated, descending files reversed, repeats averaged.
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/nanometre_grid.h"

namespace ellipton {
namespace {

Curve Sampled(double from, double to, double step, double (*f)(double)) {
    Curve c;
    const int n = static_cast<int>(std::lround((to - from) / step));
    for (int k = 0; k <= n; ++k) {
        const double x = from + k * step;
        c.wavelengths.push_back(x);
        c.values.push_back(f(x));
    }
    return c;
}

Curve Points(std::vector<double> x, std::vector<double> y, std::string label = {},
             std::vector<double> highVoltage = {}) {
    return Curve{std::move(label), std::move(x), std::move(y), std::move(highVoltage)};
}

double Line(double x) {
    return 3 * x - 700;
}

TEST(ResampleToNanometres, GivesBackALineWhateverTheStep) {
    struct Case {
        double from, to, step;
        int first, last;
    };
    const Case cases[] = {
        {190, 260, 1, 190, 260},     {260, 190, -0.1, 190, 260},  // descending, fine
        {190, 260, 0.5, 190, 260},   {190, 260, 0.2, 190, 260},
        {189.5, 260.5, 1, 190, 260}, {190.3, 260.3, 2.5, 191, 260},  // off the grid, coarse
        {180, 260, 5, 180, 260},     {190, 190, 1, 190, 190},
    };
    for (const Case& c : cases) {
        const GridSpectrum g = ResampleToNanometres(Sampled(c.from, c.to, c.step, &Line));
        EXPECT_EQ(g.firstNm, c.first) << c.from << " step " << c.step;
        ASSERT_EQ(g.lastNm(), c.last) << c.from << " step " << c.step;
        for (int nm = g.firstNm; nm <= g.lastNm(); ++nm)
            ASSERT_NEAR(g.values[static_cast<std::size_t>(nm - g.firstNm)], Line(nm), 1e-9)
                << "step " << c.step << " at " << nm;
    }
}

TEST(ResampleToNanometres, AveragesTheFinePointsAroundEachNanometre) {
    // Noise of +1/-1 on alternate 0.1-nm points: the mean of the points within half
    // a nanometre (the two at exactly 0.5 nm counting half) removes most of it.
    Curve c;
    for (int k = 0; k <= 100; ++k) {
        c.wavelengths.push_back(200 + k * 0.1);
        c.values.push_back(k % 2 == 0 ? 1.0 : -1.0);
    }
    const GridSpectrum g = ResampleToNanometres(c);
    ASSERT_EQ(g.firstNm, 200);
    ASSERT_EQ(g.lastNm(), 210);
    // Around 205 (points 204.5 .. 205.5): five +1, and six -1 of which the two at
    // the edges count half -> (5 - 5) / 10 = 0, where picking the point at 205 nm
    // would give +1.
    EXPECT_NEAR(g.values[5], 0.0, 1e-12);
}

TEST(ResampleToNanometres, RefusesWhatIsNoSpectrum) {
    const std::pair<Curve, const char*> cases[] = {
        {Curve{}, "holds no data"},
        {Points({190.2, 190.4}, {1, 2}), "do not reach a whole nanometre"},
        {Points({100, 1200}, {1, 2}), "span more than 1000 nm"},
        {Points({-5, 200}, {1, 2}), "-5 is not in nanometres"},
        {Points({0, 200}, {1, 2}), "0 is not in nanometres"},
    };
    for (const auto& [curve, words] : cases) {
        try {
            ResampleToNanometres(curve);
            ADD_FAILURE() << words;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST(ResampleToNanometres, RepeatedWavelengthsAreAveragedNotDividedByZero) {
    const GridSpectrum g = ResampleToNanometres(Points({190, 192, 192, 194}, {0, 1, 3, 4}));
    EXPECT_EQ(g.values, (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(SpectraOnGrid, AveragesRepeatsOverTheirCommonRangeAndKeepsASeriesApart) {
    ParsedSpectra p;
    p.curves = {Points({190, 191, 192, 193}, {1, 1, 1, 1}, "a"),
                Points({191, 192, 193, 194}, {3, 3, 3, 3}, "b")};
    p.repeats = true;
    const auto mean = SpectraOnGrid(p);
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_EQ(mean[0].firstNm, 191);
    EXPECT_EQ(mean[0].values, (std::vector<double>{2, 2, 2}));

    p.repeats = false;
    const auto series = SpectraOnGrid(p);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[1].label, "b");
    EXPECT_EQ(series[1].firstNm, 191);

    p.repeats = true;
    p.curves[1] = Points({200, 201}, {3, 3}, "b");
    EXPECT_THROW(SpectraOnGrid(p), FormatError);
}

TEST(SpectraOnGrid, TheHighVoltageFollowsItsSpectrumOntoTheGrid) {
    ParsedSpectra p;
    p.curves = {Points({190, 190.5, 191, 192}, {1, 1, 1, 1}, "a", {200, 210, 220, 240}),
                Points({190, 191, 192}, {3, 3, 3}, "b", {400, 400, 400})};
    p.repeats = false;
    const auto series = SpectraOnGrid(p);
    ASSERT_EQ(series.size(), 2u);
    // Resampled as the values are: 190 and 191 take their half-nanometre windows.
    EXPECT_EQ(series[0].highVoltage, (std::vector<double>{200, (210 * 0.5 + 220) / 1.5, 240}));
    EXPECT_EQ(series[1].highVoltage, (std::vector<double>{400, 400, 400}));

    p.repeats = true;
    const auto mean = SpectraOnGrid(p);
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_DOUBLE_EQ(mean[0].highVoltage.back(), 320);

    // A scan without it: no mean is made up from the others.
    p.curves[1].highVoltage.clear();
    EXPECT_TRUE(SpectraOnGrid(p)[0].highVoltage.empty());
}

}  // namespace
}  // namespace ellipton
