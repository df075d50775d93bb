// Two-state fits as the Unfolding window and ellipton-cli unfold make them:
// one melt curve at 222 nm (44 temperatures), and a global fit of a
// 44-temperature × 61-wavelength series (every wavelength its own baselines,
// Tm and ΔH shared); the SVD of the same series. Goals: the curve under 2 ms,
// the global fit under 50 ms of processor time.
#include <benchmark/benchmark.h>

#include "stability/synthetic_curves.h"
#include "workbench/stability/spectral_series.h"
#include "workbench/stability/spectral_svd.h"

using namespace ellipton;

namespace {

SpectralSeries Melt() {
    const std::vector<double> temps = test::Steps(5, 91, 44);
    return SeriesOfSpectra(test::MeltSeries({}, {57, 320}, temps, 200, 260, 150), std::nullopt);
}

void SingleCurve(benchmark::State& state) {
    const SpectralSeries series = Melt();
    const std::vector<UnfoldingCurve> curve = {CurveAt(series, 222)};
    for (auto _ : state) benchmark::DoNotOptimize(FitTwoState(curve, {}));
}
BENCHMARK(SingleCurve)->Unit(benchmark::kMillisecond);

void GlobalFit61Wavelengths(benchmark::State& state) {
    const SpectralSeries series = Melt();
    const std::vector<UnfoldingCurve> curves = CurvesOver(series, 200, 260);
    for (auto _ : state) benchmark::DoNotOptimize(FitTwoState(curves, {}));
}
BENCHMARK(GlobalFit61Wavelengths)->Unit(benchmark::kMillisecond);

void SvdOf61x44(benchmark::State& state) {
    const SpectralSeries series = Melt();
    for (auto _ : state) benchmark::DoNotOptimize(SvdOfSeries(series));
}
BENCHMARK(SvdOf61x44)->Unit(benchmark::kMillisecond);

}  // namespace
