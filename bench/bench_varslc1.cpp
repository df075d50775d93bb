// Speed of varslc1 on the shipped reference set (33 proteins, spectrum of
// 175..240 nm): one combination's fit by the Gram matrix and by a direct SVD,
// and the whole program as the workbench runs it, pinned to one processor core,
// for k = 2 (528 combinations) and k = 5 (237 336 combinations, about 40 MB).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <numeric>

#include "methods/varslc1/combination_fit.h"
#include "methods/varslc1/varselec_input.h"
#include "methods/varslc1/varslc1_support.h"
#include "support/fakes.h"
#include "workbench/refsets/varselec_data.h"

namespace {

using namespace varslc1test;
namespace v = ellipton::varslc1;

// The shipped set and the workbench's inputs for a spectrum of none of its proteins.
struct Folder {
    ellipton::testing::TempDir dir;
    explicit Folder(int removed) {
        writeText(dir.path() / "s.ori", ellipton::refsets::VarselecSpectraText(sources()));
        writeText(dir.path() / "ss.ori", ellipton::refsets::VarselecStructuresText(
                                             sources(), ellipton::refsets::SolubleSource));
        std::vector<int> chosen(33);
        std::iota(chosen.begin(), chosen.end(), 1);
        writeWorkbenchInputs(dir.path(), readText(dir.path() / "s.ori"), 175, sourceSpectrum(45),
                             chosen, removed);
    }
};

v::VarselecInput readFolder(const Folder& f) {
    const fs::path d = f.dir.path();
    return v::parseVarselecInput({readText(d / "n.dta"), readText(d / "b.dta"),
                                  readText(d / "s.dta"), readText(d / "comctl.dta"),
                                  readText(d / "ss.ori")});
}

void BM_Varslc1FitOfOneCombination(benchmark::State& state) {
    const Folder folder(2);
    const v::VarselecInput input = readFolder(folder);
    const v::FitProblem problem = v::buildFitProblem(input);
    std::vector<int> columns(31);
    std::iota(columns.begin(), columns.end(), 1);
    v::CombinationFitter fitter(problem, 5);
    for (auto _ : state) benchmark::DoNotOptimize(fitter.fit(columns));
}
BENCHMARK(BM_Varslc1FitOfOneCombination)->Unit(benchmark::kMicrosecond);

void BM_Varslc1DirectSvdOfOneCombination(benchmark::State& state) {
    const Folder folder(2);
    const v::VarselecInput input = readFolder(folder);
    const v::FitProblem problem = v::buildFitProblem(input);
    std::vector<int> columns(31);
    std::iota(columns.begin(), columns.end(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(v::fitBySvd(problem, columns, 5));
}
BENCHMARK(BM_Varslc1DirectSvdOfOneCombination)->Unit(benchmark::kMicrosecond);

void BM_Varslc1Program(benchmark::State& state) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);  // the program inherits it
    const Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RunResult r = runVarslc1(folder.dir.path());
        if (r.status != 0) state.SkipWithError(r.err.c_str());
    }
    state.counters["MB"] = static_cast<double>(fs::file_size(folder.dir.path() / "COMB2.OP")) / 1e6;
}
BENCHMARK(BM_Varslc1Program)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
