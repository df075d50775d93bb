// LoadSpectrum on 1000-point files of each format, from disk as the File menu does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/spectra/load_spectrum.h"

using namespace ellipton;

namespace {

double Value(int i) {
    return -20000 * std::sin(i * 0.01) + 1234.5678;
}

std::string Cd6(int intervals, double step) {
    std::string s = "CD6 export\r\n";
    for (int k = 2; k <= 21; ++k) s += "header\r\n";
    s += "[=E9]\r\n";
    for (int k = 23; k <= 104; ++k) s += "header\r\n";
    s += "0.001\r\nh\r\nh\r\n0.1\r\n";
    for (int k = 109; k <= 117; ++k) s += "header\r\n";
    s += "100\r\n" + std::to_string(intervals) + "\r\n" + std::to_string(step) + "\r\n";
    for (int k = 121; k <= 156; ++k) s += "0\r\n";
    for (int i = 0; i <= intervals; ++i) s += std::to_string(Value(i)) + "\r\n";
    return s;
}

std::string Rubis(int points) {
    std::string s = "CDMAX\r\nRUBISDATA2\r\n";
    for (int k = 3; k <= 23; ++k) s += "f\r\n";
    s += "100\r\nf\r\n1\r\n" + std::to_string(points) + "\r\n";
    s += "Block #1 parameters\r\n144\r\nSpectrum #1 : Region 1 : Bloc 1 data:\r\n";
    for (int i = 0; i < points; ++i) s += std::to_string(Value(i)) + "\r\n";
    return s;
}

std::string Jcd(int intervals) {
    std::string s =
        "TITLE\tx\r\nh\r\nh\r\nPATH\t0.1\tcm\r\nCONC\t0.001\tM\r\nData mode\tMol. Ellip.\r\n";
    for (int k = 7; k <= 13; ++k) s += "h\r\n";
    const int end = 100 + intervals;
    s += "LASTX  " + std::to_string(end) + ".0\r\nFIRST  100.0\r\nDELTAX        1\r\n";
    for (int k = 17; k <= 23; ++k) s += "h\r\n";
    for (int i = intervals; i >= 0; --i)
        s += std::to_string(100 + i) + "\t" + std::to_string(Value(i)) + "\t300\r\n";
    return s;
}

std::string Elp(int points) {
    std::string s = "title\r\n" + std::to_string(points) + "\r\nMRE\r\n";
    for (int i = 0; i < points; ++i)
        s += std::to_string(100 + i) + " " + std::to_string(Value(i)) + "\r\n";
    return s;
}

void Load(benchmark::State& state, const std::string& name, const std::string& content) {
    testing::TempDir dir;
    const std::string path = dir.write(name, content);
    SpectrumSet spectra;
    MenuState menus;
    testing::FakeUi ui;
    testing::ScriptedUnitDialog dialog;
    for (auto _ : state) {
        if (!OpenSpectrumFile(spectra, menus, 1, path, ui, dialog))
            state.SkipWithError("load refused");
        benchmark::DoNotOptimize(spectra.analysed().perNanometre.values.front());
    }
}

// A file of junk just below the size limit: read once, and refused.
void LoadJunk(benchmark::State& state) {
    testing::TempDir dir;
    std::string junk = "CD6 junk\r\n";
    while (junk.size() < (16u << 20) - 8) junk += "junk\r\n";
    const std::string path = dir.write("junk.ASC", junk);
    SpectrumSet spectra;
    MenuState menus;
    testing::FakeUi ui;
    testing::ScriptedUnitDialog dialog;
    for (auto _ : state)
        if (OpenSpectrumFile(spectra, menus, 1, path, ui, dialog))
            state.SkipWithError("junk loaded");
}

}  // namespace

BENCHMARK(LoadJunk)->Name("Load/Cd6_junk_16MB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Cd6_1nm_999_intervals, std::string("a.ASC"), Cd6(999, 1));
BENCHMARK_CAPTURE(Load, Cd6_half_nm_1000_intervals, std::string("b.ASC"), Cd6(1000, 0.5));
BENCHMARK_CAPTURE(Load, Rubisdata2_1000_points, std::string("c.ASC"), Rubis(1000));
BENCHMARK_CAPTURE(Load, Jcd_999_intervals, std::string("d.JCD"), Jcd(999));
BENCHMARK_CAPTURE(Load, Elp_1000_points, std::string("e.ELP"), Elp(1000));
