// The whole processing chain as ellipton-cli convert and the Process dialog's
// preview run it: a 0.1-nm Jasco scan of 700 points with its HT channel and
// three baseline scans, read from their bytes, then baseline, zero, smoothing,
// HT cut-off, scale and the conversion to mean residue ellipticity; and the
// same chain on scans already read. Goal: under 1 ms of processor time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "workbench/processing/processing_chain.h"

using namespace ellipton;

namespace {

std::string Number(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// 259.9 down to 190 nm in 0.1-nm steps (700 rows) with CD and HT, as Spectra
// Manager writes a single scan.
std::string JascoScan(double offset) {
    std::string s =
        "TITLE\tscan\nXUNITS\tNANOMETERS\nYUNITS\tCD [mdeg]\nY2UNITS\tHT [V]\nDELTAX\t-0.1\n"
        "XYDATA\n";
    for (int k = 0; k < 700; ++k) {
        const double nm = 259.9 - 0.1 * k;
        const double cd = offset - 30 * std::exp(-std::pow((nm - 222) / 12, 2)) +
                          20 * std::exp(-std::pow((nm - 192) / 6, 2));
        s += Number(nm, 1) + "\t" + Number(cd, 4) + "\t" + Number(250 + 4 * (260 - nm), 1) + "\n";
    }
    return s;
}

ProcessingSteps Steps() {
    ProcessingSteps steps;
    steps.zero = WavelengthRange{250, 255};
    steps.smoothing = SmoothingSettings{7, 2};
    steps.htLimitVolts = 500;
    steps.scale = 1.05;
    return steps;
}

SampleValues Sample() {
    SampleValues s;
    s.pathCm = 0.1;
    s.concMgMl = 0.2;
    s.mrw = 110;
    return s;
}

void BM_ChainFromBytes(benchmark::State& state) {
    const std::string sample = JascoScan(0);
    const std::vector<std::string> baselines = {JascoScan(0.1), JascoScan(0.2), JascoScan(0.3)};
    const ProcessingSteps steps = Steps();
    for (auto _ : state) {
        const std::vector<ScanFile> samples = {ReadScanFile("sample.txt", sample)};
        std::vector<ScanFile> blanks;
        for (const std::string& b : baselines) blanks.push_back(ReadScanFile("blank.txt", b));
        const ProcessedScan p = ProcessScans(samples, blanks, steps);
        benchmark::DoNotOptimize(ProcessedSpectrum(p, CdUnit::Millidegrees, Sample()));
    }
}
BENCHMARK(BM_ChainFromBytes)->Unit(benchmark::kMicrosecond);

void BM_ChainOnReadScans(benchmark::State& state) {
    const std::vector<ScanFile> samples = {ReadScanFile("sample.txt", JascoScan(0))};
    std::vector<ScanFile> blanks;
    for (double o : {0.1, 0.2, 0.3}) blanks.push_back(ReadScanFile("blank.txt", JascoScan(o)));
    const ProcessingSteps steps = Steps();
    for (auto _ : state) {
        const ProcessedScan p = ProcessScans(samples, blanks, steps);
        benchmark::DoNotOptimize(ProcessedSpectrum(p, CdUnit::Millidegrees, Sample()));
    }
}
BENCHMARK(BM_ChainOnReadScans)->Unit(benchmark::kMicrosecond);

}  // namespace
