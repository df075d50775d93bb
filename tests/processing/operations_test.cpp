// The processing steps on small scans whose results can be checked by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "processing/error_of.h"
#include "workbench/processing/operations.h"
#include "workbench/processing/processing_error.h"

namespace ellipton {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using testing::ErrorOf;
using ::testing::HasSubstr;
using ::testing::Pointwise;

Scan MakeScan(int first, std::vector<double> values, std::vector<double> band = {},
              std::vector<double> ht = {}) {
    Scan s;
    s.firstNm = first;
    s.values = std::move(values);
    s.errorBand = std::move(band);
    s.highVoltage = std::move(ht);
    return s;
}

TEST(Average, MeanAndSpreadOnTheWavelengthsInCommon) {
    // 200-203, 201-204 and 201-203 nm: 201-203 in common.
    const std::vector<Scan> scans = {MakeScan(200, {9, 1, 2, 3}), MakeScan(201, {3, 4, 5, 9}),
                                     MakeScan(201, {2, 3, 4})};
    const Scan mean = Average(scans);
    EXPECT_EQ(mean.firstNm, 201);
    EXPECT_THAT(mean.values, Pointwise(DoubleNear(1e-12), {2.0, 3.0, 4.0}));
    // (1, 3, 2) about 2: squares 1 + 1 + 0 over n - 1 = 2 gives SD 1 at every point.
    EXPECT_THAT(mean.errorBand, Pointwise(DoubleNear(1e-12), {1.0, 1.0, 1.0}));
}

TEST(Average, CarriedBandAddsToTheSpreadAndHtIsAveragedWhereAllHaveIt) {
    // Both scans carry the band of one baseline (0.2); their spread is 0.3.
    const std::vector<Scan> scans = {MakeScan(200, {1.3, 2.3}, {0.2, 0.2}, {400, 600}),
                                     MakeScan(200, {0.7, 1.7}, {0.2, 0.2}, {500, 700})};
    const Scan mean = Average(scans);
    const double sd = std::sqrt(2 * 0.3 * 0.3);  // two scans ±0.3 about the mean
    EXPECT_THAT(mean.errorBand,
                Pointwise(DoubleNear(1e-12), {std::hypot(sd, 0.2), std::hypot(sd, 0.2)}));
    EXPECT_THAT(mean.highVoltage, Pointwise(DoubleNear(1e-12), {450.0, 650.0}));

    const std::vector<Scan> oneWithoutHt = {MakeScan(200, {1}, {}, {400}), MakeScan(200, {2})};
    EXPECT_TRUE(Average(oneWithoutHt).highVoltage.empty());
}

TEST(Average, OneScanIsKeptAndDisjointScansAreRefusedWithTheirRanges) {
    const Scan one = MakeScan(190, {1, 2}, {0.5, 0.5});
    const std::vector<Scan> single = {one};
    EXPECT_EQ(Average(single).values, one.values);
    EXPECT_EQ(Average(single).errorBand, one.errorBand);

    const std::vector<Scan> apart = {MakeScan(190, {1, 2}), MakeScan(195, {1, 2})};
    EXPECT_THAT(ErrorOf([&] { Average(apart); }),
                HasSubstr("no wavelength in common (190-191 nm, 195-196 nm)"));
}

TEST(SubtractBaseline, AtMatchingWavelengthsWithBandsInQuadrature) {
    const Scan sample = MakeScan(200, {5, 6, 7}, {0.3, 0.3, 0.3}, {300, 310, 320});
    const Scan baseline = MakeScan(199, {9, 1, 2, 3, 9}, {0.4, 0.4, 0.4, 0.4, 0.4});
    const Scan net = SubtractBaseline(sample, baseline);
    EXPECT_EQ(net.firstNm, 200);
    EXPECT_THAT(net.values, Pointwise(DoubleNear(1e-12), {4.0, 4.0, 4.0}));
    EXPECT_THAT(net.errorBand, Pointwise(DoubleNear(1e-12), {0.5, 0.5, 0.5}));
    EXPECT_EQ(net.highVoltage, sample.highVoltage);
    EXPECT_TRUE(SubtractBaseline(MakeScan(200, {1}), MakeScan(200, {1})).errorBand.empty());
}

TEST(SubtractBaseline, ABaselineShortOfTheSampleIsRefusedNamingBothRanges) {
    EXPECT_THAT(ErrorOf([] {
                    SubtractBaseline(MakeScan(190, {1, 2, 3}), MakeScan(191, {1, 2}));
                }),
                HasSubstr("the baseline covers 191-192 nm, the sample 190-192 nm"));
}

TEST(ZeroOnRange, SubtractsTheMeanOverTheRange) {
    const Scan zeroed = ZeroOnRange(MakeScan(255, {-5, 1, 2, 3}, {0.1, 0.1, 0.1, 0.1}), 256, 258);
    EXPECT_THAT(zeroed.values, Pointwise(DoubleNear(1e-12), {-7.0, -1.0, 0.0, 1.0}));
    EXPECT_THAT(zeroed.errorBand, ElementsAre(0.1, 0.1, 0.1, 0.1));
}

TEST(ZeroOnRange, RefusesARangeOutsideTheSpectrumOrBackwards) {
    const Scan s = MakeScan(250, {1, 2, 3});
    EXPECT_THAT(ErrorOf([&] { ZeroOnRange(s, 251, 260); }),
                HasSubstr("251-260 nm is not within the spectrum's 250-252 nm"));
    EXPECT_THAT(ErrorOf([&] { ZeroOnRange(s, 252, 251); }), HasSubstr("runs backwards"));
}

TEST(Scale, MultipliesValuesAndBandAndRefusesFactorsNotAboveZero) {
    const Scan scaled = Scale(MakeScan(200, {1, -2}, {0.5, 0.5}, {400, 400}), 2);
    EXPECT_THAT(scaled.values, ElementsAre(2, -4));
    EXPECT_THAT(scaled.errorBand, ElementsAre(1, 1));
    EXPECT_THAT(scaled.highVoltage, ElementsAre(400, 400));
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_THAT(ErrorOf([&] { Scale(MakeScan(200, {1}), bad); }), HasSubstr("above 0")) << bad;
}

TEST(CutAtHighVoltage, DropsTheLowEndUpToTheLastPointAboveTheLimit) {
    struct Case {
        const char* what;
        std::vector<double> ht;        // at 190, 191, ...
        std::optional<int> firstKept;  // nothing: refused
    };
    const Case cases[] = {
        {"falling HT", {800, 700, 590, 400, 300}, 192},
        {"a point above the limit after one below", {800, 590, 650, 400, 300}, 193},
        {"exactly at the limit is kept", {600, 600, 400, 400, 300}, 190},
        {"below the limit everywhere", {500, 400, 300, 300, 300}, 190},
        {"above the limit at the last point", {500, 400, 300, 300, 601}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Scan s = MakeScan(190, {1, 2, 3, 4, 5}, {0.1, 0.2, 0.3, 0.4, 0.5}, c.ht);
        if (!c.firstKept) {
            EXPECT_THAT(ErrorOf([&] { CutAtHighVoltage(s, 600); }),
                        HasSubstr("no wavelength would remain"))
                << c.what;
            continue;
        }
        const Scan cut = CutAtHighVoltage(s, 600);
        const int dropped = *c.firstKept - 190;
        EXPECT_EQ(cut.firstNm, *c.firstKept) << c.what;
        EXPECT_EQ(cut.values, std::vector<double>(s.values.begin() + dropped, s.values.end()))
            << c.what;
        EXPECT_EQ(cut.errorBand.size(), cut.values.size()) << c.what;
        EXPECT_EQ(cut.highVoltage.size(), cut.values.size()) << c.what;
    }
}

TEST(CutAtHighVoltage, AScanWithoutHtSaysSo) {
    EXPECT_THAT(ErrorOf([] {
                    CutAtHighVoltage(MakeScan(190, {1, 2}), 600);
                }),
                HasSubstr("records no HT channel"));
}

}  // namespace
}  // namespace ellipton
