// The whole chain on three sample and three buffer scans in the beamline
// layout (tests/fixtures/processing), against the hand computation in
// make_processing_fixtures.py, and the files it refuses to put together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "processing/error_of.h"
#include "workbench/processing/processing_chain.h"
#include "workbench/processing/processing_error.h"

namespace ellipton {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using testing::ErrorOf;
using ::testing::HasSubstr;
using ::testing::Pointwise;
using ::testing::StartsWith;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ELLIPTON_FIXTURES_DIR) + "/processing/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ScanFile> Files(const std::string& stem) {
    std::vector<ScanFile> files;
    for (int k = 1; k <= 3; ++k) {
        const std::string name = stem + ".d0" + std::to_string(k);
        files.push_back(ReadScanFile(name, Fixture(name)));
    }
    return files;
}

// sample - buffer = 2 × (nm - 195) - 0.4 mdeg from 190 to 200 nm.
std::vector<double> HandComputed(int from = 190) {
    std::vector<double> v;
    for (int nm = from; nm <= 200; ++nm) v.push_back(2 * (nm - 195) - 0.4);
    return v;
}

TEST(ProcessScans, ThreeScansLessThreeBaselinesAsComputedByHand) {
    const ProcessedScan p = ProcessScans(Files("lysozyme"), Files("buffer"), {});
    EXPECT_EQ(p.scan.firstNm, 190);
    EXPECT_THAT(p.scan.values, Pointwise(DoubleNear(1e-9), HandComputed()));
    // The scans' spread (0.3) and the baselines' (0.2) in quadrature.
    for (double b : p.scan.errorBand) EXPECT_NEAR(b, std::sqrt(0.13), 1e-9);
    ASSERT_EQ(p.unit, CdUnit::Millidegrees);
    EXPECT_THAT(p.log, ElementsAre(StartsWith("raw: lysozyme.d01, lysozyme.d02, lysozyme.d03"),
                                   StartsWith("baseline: buffer.d01, buffer.d02, buffer.d03 (3 "
                                              "scans averaged, 190-200 nm) subtracted in "
                                              "millidegrees"),
                                   StartsWith("average: 3 scans on 190-200 nm")));
}

TEST(ProcessScans, EveryStepInOrderAndInTheLog) {
    ProcessingSteps steps;
    steps.zero = WavelengthRange{199, 200};  // mean 8.6 there
    steps.smoothing = SmoothingSettings{5, 2};
    steps.scale = 0.5;
    const ProcessedScan p = ProcessScans(Files("lysozyme"), Files("buffer"), steps);
    std::vector<double> expected;
    // A straight line passes the smoothing unchanged.
    for (double v : HandComputed()) expected.push_back((v - 8.6) * 0.5);
    EXPECT_THAT(p.scan.values, Pointwise(DoubleNear(1e-9), expected));
    for (double b : p.scan.errorBand) EXPECT_NEAR(b, 0.5 * std::sqrt(0.13), 1e-9);
    ASSERT_EQ(p.log.size(), 6u);
    EXPECT_EQ(p.log[3], "zero: mean over 199-200 nm (8.6) subtracted");
    EXPECT_EQ(p.log[4], "smooth: Savitzky-Golay, window 5 points, order 2");
    EXPECT_EQ(p.log[5], "scale: multiplied by 0.5");
}

TEST(ProcessScans, TheHtCutOffDropsTheLowEndWhereTheHtColumnExceedsTheLimit) {
    ProcessingSteps steps;
    steps.htLimitVolts = 600;  // 700 V at 190 nm, 650 V at 191 nm, 590 V at 192 nm
    const ProcessedScan p = ProcessScans(Files("lysozyme"), Files("buffer"), steps);
    EXPECT_EQ(p.scan.firstNm, 192);
    EXPECT_THAT(p.scan.values, Pointwise(DoubleNear(1e-9), HandComputed(192)));
    EXPECT_EQ(p.log.back(), "HT cut-off at 600 V: 190-191 nm dropped");
    steps.htLimitVolts = 800;
    EXPECT_EQ(ProcessScans(Files("lysozyme"), Files("buffer"), steps).log.back(),
              "HT cut-off at 800 V: the HT stays below it, nothing dropped");
}

TEST(ProcessScans, ABaselineShortOfTheSampleIsRefusedNamingEachRange) {
    std::vector<ScanFile> buffers = Files("buffer");
    buffers[1].scans.front() = buffers[1].scans.front().slice(192, 200);
    EXPECT_THAT(ErrorOf([&] { ProcessScans(Files("lysozyme"), buffers, {}); }),
                HasSubstr("does not cover the sample's range (baseline buffer.d01 190-200 nm, "
                          "buffer.d02 192-200 nm, buffer.d03 190-200 nm; sample lysozyme.d01 "
                          "190-200 nm"));
}

TEST(ProcessScans, RefusesFilesThatDoNotGoTogether) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<ScanFile>& samples, std::vector<ScanFile>& baselines);
        const char* message;
    };
    const Case cases[] = {
        {"sample units", [](auto& s, auto&) { s[2].unit = CdUnit::Degrees; },
         "lysozyme.d03 is in degrees of ellipticity, lysozyme.d01 in millidegrees of ellipticity: "
         "files of different units"},
        {"baseline unit", [](auto&, auto& b) { b[0].unit = CdUnit::DeltaA; },
         "the baseline buffer.d01 is in delta-A (absorbance difference), the sample in "
         "millidegrees"},
        {"baseline family", [](auto&, auto& b) { b[0].family = "Jasco text export"; },
         "a baseline of another instrument family is refused"},
        {"sample family", [](auto& s, auto&) { s[1].family = "Aviv data file"; },
         "files of different instrument families"},
        {"path lengths", [](auto& s, auto&) { s[1].sample.pathCm = 0.01; },
         "lysozyme.d02 states the path length 0.01, lysozyme.d01 0.1"},
    };
    for (const Case& c : cases) {
        std::vector<ScanFile> samples = Files("lysozyme"), baselines = Files("buffer");
        c.spoil(samples, baselines);
        EXPECT_THAT(ErrorOf([&] { ProcessScans(samples, baselines, {}); }), HasSubstr(c.message))
            << c.what;
    }
}

TEST(ReadScanFile, KeepsRepeatsApartAndRefusesASeries) {
    const ScanFile f = ReadScanFile("lysozyme.d01", Fixture("lysozyme.d01"));
    EXPECT_EQ(f.family, "Beamline table");
    EXPECT_EQ(f.scans.size(), 1u);
    EXPECT_EQ(f.sample.pathCm, 0.1);

    const auto formats = [](const std::string& name) { return Fixture("../formats/" + name); };
    EXPECT_GT(ReadScanFile("repeats", formats("chirascan_repeats.csv")).scans.size(), 1u);
    EXPECT_THAT(ErrorOf([&] { ReadScanFile("melt.csv", formats("chirascan_series.csv")); }),
                HasSubstr("melt.csv holds a series of"));
}

TEST(ProcessedSpectrum, ConvertsValuesAndBandAndEndsTheLogWithTheConversion) {
    const ProcessedScan p = ProcessScans(Files("lysozyme"), Files("buffer"), {});
    SampleValues sample;
    sample.pathCm = 0.1;
    sample.concMgMl = 1;
    sample.mrw = 100;  // MRE = mdeg × 100 / (10 × 0.1 × 1) = 100 × mdeg
    const Spectrum s = ProcessedSpectrum(p, CdUnit::Millidegrees, sample);
    std::vector<double> expected;
    for (double v : HandComputed()) expected.push_back(100 * v);
    EXPECT_THAT(s.values, Pointwise(DoubleNear(1e-7), expected));
    EXPECT_EQ(s.perNanometre.values, s.values);
    for (double b : s.errorBand) EXPECT_NEAR(b, 100 * std::sqrt(0.13), 1e-7);
    EXPECT_EQ(s.processingLog.back(),
              "unit: millidegrees of ellipticity converted to mean residue ellipticity (path 0.1 "
              "cm, 1 mg/mL, MRW 100 Da)");
}

}  // namespace
}  // namespace ellipton
