// The best estimate's own step on the 50 shipped reference spectra: with its
// calibration for the window already made (a batch on one wavelength range), and
// with the calibration made afresh each time (the first spectrum of a range, or
// a spectrum that is a reference protein). Processor time per spectrum.
#include <benchmark/benchmark.h>

#include "workbench/estimate/best_estimate.h"

namespace ellipton::estimate {
namespace {

const ReferenceSet& Shipped() {
    static const ReferenceSet set = LoadReferenceSet(ELLIPTON_SOURCE_DIR "/data");
    return set;
}

// Each reference spectrum cut at 180 nm and scaled by 1.1, so that none is a
// self-match and all share one window.
std::vector<SampleSpectrum> Samples() {
    std::vector<SampleSpectrum> samples;
    const ReferenceSet& set = Shipped();
    for (std::size_t p = 0; p < set.proteins.size(); ++p) {
        SampleSpectrum s;
        for (int wl = 180; wl <= 240; ++wl) {
            s.wavelengths.push_back(wl);
            s.deltaEpsilon.push_back(1.1 * set.at(p, wl));
        }
        samples.push_back(std::move(s));
    }
    return samples;
}

void BM_EstimateCalibrated(benchmark::State& state) {
    const BestEstimator estimator(Shipped());
    const auto samples = Samples();
    estimator.estimate(samples[0]);  // calibrates the window once
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(estimator.estimate(samples[i++ % samples.size()]));
}
BENCHMARK(BM_EstimateCalibrated)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_EstimateCalibratingAfresh(benchmark::State& state) {
    const auto samples = Samples();
    std::size_t i = 0;
    for (auto _ : state) {
        const BestEstimator estimator(Shipped());
        benchmark::DoNotOptimize(estimator.estimate(samples[i++ % samples.size()]));
    }
}
BENCHMARK(BM_EstimateCalibratingAfresh)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ellipton::estimate
