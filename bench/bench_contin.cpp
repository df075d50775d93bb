// Speed of the CONTIN program on one sample, the whole process as the workbench
// runs it (start, read CONTIN.IN and CONTIN.REF, the scan of 33 alphas, the
// report), and of one tornal3_mod run on the same spectrum for comparison.
// Goal: CONTIN under twice the time of tornal3_mod.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>

#include "methods/contin/contin_support.h"
#include "support/fakes.h"
#include "workbench/analysis/programs/program_inputs.h"

namespace {

namespace fs = std::filesystem;
using namespace ellipton;

// Lysozyme, as the workbench holds it after loading its spectrum.
constexpr std::size_t Sample = 26;

// Processor time of the finished child processes, in ms: on a busy machine a
// truer measure of the program's own work than the wall clock.
double childCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Runs the program once per iteration and reports its processor time per run.
void runRepeatedly(benchmark::State& state, const fs::path& dir, const fs::path& program,
                   const std::vector<std::string>& args) {
    const double before = childCpuMs();
    for (auto _ : state) {
        if (!contin::test::runIn(dir, program, args).ok())
            state.SkipWithError((program.filename().string() + " failed").c_str());
    }
    state.counters["cpu_ms_per_run"] =
        (childCpuMs() - before) / static_cast<double>(state.iterations());
}

void BM_ContinProgram(benchmark::State& state) {
    testing::TempDir dir;
    contin::test::writeText(dir.path() / "CONTIN.IN",
                            contin::test::continInputOf(contin::test::sp175(), Sample));
    runRepeatedly(state, dir.path(), contin::test::builtProgram(), {});
}

void BM_Tornal3ProgramSameSpectrum(benchmark::State& state) {
    testing::TempDir dir;
    for (const char* f : {"CDDATA.ORI", "SSDATA.ORI"})
        fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / f, dir.path() / f);
    contin::test::writeText(dir.path() / "INPUT",
                            Tornal3Input(contin::test::spectrumOf(contin::test::sp175(), Sample)));
    const fs::path program = fs::path(ELLIPTON_PROGRAM_DIR) / "tornal3_mod";
    runRepeatedly(state, dir.path(), program, {"CON"});
}

}  // namespace

BENCHMARK(BM_ContinProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Tornal3ProgramSameSpectrum)->Unit(benchmark::kMillisecond)->UseRealTime();
