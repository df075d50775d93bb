// The batch analysis of 50 spectra (the SP175 proteins, as ELP files) through
// ellipton-cli analyze with the programs of the build's program folder:
// --method all with one job and with one job per core, and each method alone
// with one job, so that the per-spectrum cost of each method can be read off.
// Against the last, each analysis program run on its own over the same 50
// spectra, its inputs written beforehand: the method's own cost, which the
// command's per-run overhead is the rest of.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/analyze_command.h"
#include "cli/batch_session.h"
#include "cli/method_runs.h"
#include "workbench/analysis/programs/run_inputs.h"
#include "workbench/spectra/formats/elp_writer.h"
#include "workbench/spectra/load_spectrum.h"
#include "workbench/state/startup.h"

namespace {

namespace fs = std::filesystem;

// The 50 spectra of data/sources (delta epsilon, 240 down to 175 nm) as ELP files.
const std::vector<std::string>& Spectra() {
    static const std::vector<std::string> files = [] {
        const fs::path dir = fs::temp_directory_path() / "ellipton-bench-analyze";
        fs::create_directories(dir);
        std::ifstream in(std::string(ELLIPTON_SOURCE_DIR) + "/data/sources/sp175_50_spectra.csv");
        std::string line;
        std::getline(in, line);
        std::vector<int> wl;
        std::vector<std::vector<double>> columns;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string f;
            std::getline(fields, f, ',');
            wl.push_back(std::stoi(f));
            for (std::size_t c = 0; std::getline(fields, f, ','); ++c) {
                if (columns.size() <= c) columns.emplace_back();
                columns[c].push_back(std::stod(f) * 3300);  // mean residue ellipticity
            }
        }
        std::vector<std::string> out;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::vector<double> ascending(columns[c].rbegin(), columns[c].rend());
            const fs::path path = dir / ("p" + std::to_string(c + 1) + ".ELP");
            std::ofstream(path) << ellipton::ElpText("protein", wl.back(), ascending);
            out.push_back(path.string());
        }
        return out;
    }();
    return files;
}

// Processor time of this process (the command's own work, fork included) and
// of the programs it waited for, in seconds. On a shared machine the wall
// clock stretches with the others' load; these do much less.
struct ProcessorTime {
    double command = 0, programs = 0;
    static ProcessorTime now() {
        auto seconds = [](const rusage& u) {
            return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
        };
        rusage self{}, children{};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &children);
        return {seconds(self), seconds(children)};
    }
};

// Per spectrum: the wall clock, and the processor time of the command and of
// the programs.
void CountPerSpectrum(benchmark::State& state, const ProcessorTime& before) {
    const ProcessorTime after = ProcessorTime::now();
    const double runs = static_cast<double>(state.iterations() * Spectra().size());
    state.counters["per_spectrum_ms"] = benchmark::Counter(
        static_cast<double>(Spectra().size()) * 1e-3,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["command_cpu_ms"] = (after.command - before.command) * 1e3 / runs;
    state.counters["programs_cpu_ms"] = (after.programs - before.programs) * 1e3 / runs;
}

void Analyse(benchmark::State& state, const std::string& method, unsigned jobs) {
    std::vector<std::string> args = {"--method", method,   "--residues",
                                     "200",      "--jobs", std::to_string(jobs)};
    for (const std::string& f : Spectra()) args.push_back(f);
    const ProcessorTime before = ProcessorTime::now();
    for (auto _ : state) {
        std::ostringstream out, err;
        if (ellipton::cli::RunAnalyze(args, ELLIPTON_PROGRAM_DIR, out, err) == 2)
            state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    CountPerSpectrum(state, before);
}

void BM_AllMethodsOneJob(benchmark::State& state) {
    Analyse(state, "all", 1);
}
void BM_AllMethodsAllCores(benchmark::State& state) {
    Analyse(state, "all", std::max(1u, std::thread::hardware_concurrency()));
}
void BM_OneMethodOneJob(benchmark::State& state) {
    static const char* const methods[] = {"lsq", "helix222", "tornal3", "tornal2",
                                          "k2d", "contin",   "varselec"};
    state.SetLabel(methods[state.range(0)]);
    Analyse(state, methods[state.range(0)], 1);
}

// The analysis programs in the order of BM_OneMethodOneJob's ranges 2 to 6.
const ellipton::ExternalProgram* const Programs[] = {
    &ellipton::programs::Tornal3, &ellipton::programs::Tornal2, &ellipton::programs::K2D,
    &ellipton::programs::Contin, &ellipton::programs::Varselec};

void BM_ProgramAlone(benchmark::State& state) {
    using namespace ellipton;
    const ExternalProgram& program = *Programs[state.range(0)];
    state.SetLabel(program.nativeName);
    const FoundProgram found = FindProgram(ELLIPTON_PROGRAM_DIR, program, "");
    if (found.where != ProgramLocation::Native) {
        state.SkipWithError((program.nativeName + " is not built").c_str());
        return;
    }
    // One run folder per spectrum with its inputs, as the batch writes them.
    std::vector<std::unique_ptr<RunFolder>> folders;
    for (const std::string& f : Spectra()) {
        SpectrumSet spectra;
        cli::UnitAnswer unit({});
        if (LoadSpectrumFile(spectra, 1, f, unit).count == 0) {
            state.SkipWithError(("cannot load " + f).c_str());
            return;
        }
        folders.push_back(
            std::make_unique<RunFolder>(ELLIPTON_PROGRAM_DIR, program, cli::BatchRunFolders()));
        const RunFolder& folder = *folders.back();
        cli::Tornal2Defaults tornal2;
        cli::VarselecDefaults varselec;
        const Spectrum& spectrum = spectra.analysed();
        AnalysisChoices choices;  // each program's settings at their defaults
        const std::string programDir = ELLIPTON_PROGRAM_DIR;
        if (&program == &programs::Tornal3) WriteTornal3Inputs(spectrum, folder);
        if (&program == &programs::Tornal2)
            WriteTornal2Inputs(spectrum, choices.tornal2, folder, tornal2, programDir);
        if (&program == &programs::K2D) WriteK2dInputs(spectrum, folder, programDir);
        if (&program == &programs::Contin) WriteContinInputs(spectrum, folder);
        if (&program == &programs::Varselec)
            WriteVarselecInputs(spectrum, choices.varselec, folder, varselec, programDir);
    }
    PosixProcessLauncher launcher(cli::ConsoleFileName);
    const ProcessorTime before = ProcessorTime::now();
    for (auto _ : state)
        for (const auto& folder : folders) {
            launcher.waitForEnd(launcher.start(found.path, program.args, folder->path()),
                                std::chrono::steady_clock::time_point::max());
        }
    CountPerSpectrum(state, before);
}

}  // namespace

BENCHMARK(BM_AllMethodsOneJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AllMethodsAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OneMethodOneJob)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_ProgramAlone)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
