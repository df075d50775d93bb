// The result editor's window taking in a Varselec result of k = 5 of 33 proteins
// (237 336 combination lines, about 35 MB): how long the whole load takes, and
// the longest the event loop waits meanwhile (the time the workbench is frozen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "methods/varslc1/comb2_report.h"
#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/results/qt/result_window.h"

namespace ellipton {
namespace {

std::string kFiveResult() {
    std::string text = " Removed from each combination: 5; proteins in each fit: 28\n";
    varslc1::CombinationFit fit;
    fit.fractions = {0.452, 0.2, 0, 0.15, 0.198};
    fit.total = 1;
    fit.rms = 0.123;
    varslc1::Combinations combinations(33, 28);
    std::vector<int> proteins(28);
    long number = 0;
    do {
        const auto& columns = combinations.current();
        std::transform(columns.begin(), columns.end(), proteins.begin(),
                       [](int c) { return c + 1; });
        varslc1::appendCombinationLine(text, ++number, fit, proteins);
    } while (combinations.next());
    return text;
}

using ellipton::testing::NoPrinter;

void BM_LoadKFiveVarselecResult(benchmark::State& state) {
    static const std::string text = kFiveResult();
    SpectrumSet spectra;
    std::string searchText;
    testing::FakeUi ui;
    NoPrinter printer;
    QtFindDialogView find{nullptr};
    ResultEditor model(EditorKind::Results, spectra, searchText, ui, printer, find);
    ResultWindow window(model, nullptr);
    window.show();
    double longestWait = 0;
    for (auto _ : state) {
        // A timer due at once measures how long the event loop keeps it waiting.
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestWait = std::max(longestWait, static_cast<double>(sinceTick.restart()));
        });
        sinceTick.start();
        tick.start();
        window.setText(text);
        longestWait = std::max(longestWait, static_cast<double>(sinceTick.elapsed()));
        tick.stop();
        state.PauseTiming();
        window.unloadWindow();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["longest_wait_ms"] = longestWait;
}
BENCHMARK(BM_LoadKFiveVarselecResult)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace ellipton

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
