// The plot's interactive work on the window's real image: a redraw of fifteen
// slots of 1000 points in a full-HD window, one cursor step by key (erase,
// move, readout) and one drag step by mouse.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>

#include "plot/recording_canvas.h"
#include "plot/recording_view.h"
#include "support/fake_ui.h"
#include "workbench/platform/qt/painter_canvas.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/plot_window.h"

namespace ellipton {
namespace {

// Fifteen spectra of 1000 points, 0.1 nm apart, over shifted ranges.
struct FullPlot {
    SpectrumSet spectra;
    MenuState menus;
    ImageCanvas canvas;
    testing::FakeUi ui;
    testing::RecordingPrinter printer;
    testing::RecordingPlotView view;
    PlotWindow window{spectra, menus, ui, canvas, printer, view};

    FullPlot() {
        canvas.resize(1920, 1050);
        for (int s = 1; s <= SpectrumSet::Capacity; ++s) {
            std::vector<double> v;
            for (int i = 0; i < MaxPoints; ++i) {
                const double wl = 180 + s + i * 0.1;
                v.push_back((1 + s * 0.05) * (40000 * std::exp(-std::pow((wl - 192) / 6, 2)) -
                                              25000 * std::exp(-std::pow((wl - 222) / 8, 2))));
            }
            testing::StoreSlot(spectra, s, 180 + s, 0.1, v);
        }
        window.redrawUnzoomed();
    }
};

void BM_RedrawFifteenSlotsFullHd(benchmark::State& state) {
    FullPlot plot;
    for (auto _ : state) {
        plot.window.redraw();
        benchmark::DoNotOptimize(plot.canvas.image().constBits());
    }
}
BENCHMARK(BM_RedrawFifteenSlotsFullHd)->Unit(benchmark::kMillisecond);

void BM_CursorKeyStep(benchmark::State& state) {
    FullPlot plot;
    CursorKey direction = CursorKey::Right;
    for (auto _ : state) {
        // Back and forth across the axis, one step a press.
        const PlotGeometry& g = plot.window.geometry();
        if (plot.window.cursor().position >= g.wlMax - g.wlMin) direction = CursorKey::Left;
        if (plot.window.cursor().position <= 2) direction = CursorKey::Right;
        plot.window.keyPressed(direction, KeyModifiers::Shift);
        benchmark::DoNotOptimize(plot.canvas.image().constBits());
    }
}
BENCHMARK(BM_CursorKeyStep)->Unit(benchmark::kMicrosecond);

void BM_CursorDragStep(benchmark::State& state) {
    FullPlot plot;
    const double left = plot.window.geometry().plotLeft, width = plot.canvas.width() * 0.8;
    int i = 0;
    for (auto _ : state) {
        plot.window.mouseDragged(true, left + width * ((i++ % 200) / 200.0));
        benchmark::DoNotOptimize(plot.canvas.image().constBits());
    }
}
BENCHMARK(BM_CursorDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ellipton

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
