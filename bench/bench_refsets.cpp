// Building a reference set a user gives: reading and checking its two tables,
// then every learning method's reference files (K2D's twenty maps trained on
// it included), for sets of 50, 106 and 500 proteins. The 500 are the 106 of the
// soluble + membrane set, each again with its spectrum scaled by a few percent,
// written out as the two tables a user would give.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "workbench/refsets/method_data.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/refsets/set_tables.h"

namespace {

using namespace ellipton::refsets;

struct Tables {
    std::string spectra;
    std::string fractions;
};

// The first `count` proteins of the soluble + membrane set repeated with
// scaled spectra, as tables.
Tables TablesOf(std::size_t count) {
    const ReferenceSet base = ReadSolubleAndMembraneSet(ELLIPTON_PROGRAM_DIR);
    Tables t{"wavelength_nm", "protein,helix,sheet,turn,other\n"};
    std::vector<std::size_t> taken;
    for (std::size_t p = 0; p < count; ++p) {
        taken.push_back(p % base.proteins.size());
        const Protein& protein = base.proteins[taken.back()];
        const std::string name = "\"" + protein.name + " " + std::to_string(p) + "\"";
        t.spectra += "," + name;
        t.fractions += name;
        for (double f : protein.fractions) t.fractions += "," + std::to_string(f);
        t.fractions += "\n";
    }
    t.spectra += "\n";
    for (int wl = base.firstWl; wl >= base.lastWl; --wl) {
        t.spectra += std::to_string(wl);
        for (std::size_t p = 0; p < count; ++p) {
            char value[32];
            const double scale = 1.0 + 0.01 * static_cast<double>(p / base.proteins.size());
            std::snprintf(value, sizeof value, ",%.3f", base.At(taken[p], wl) * scale);
            t.spectra += value;
        }
        t.spectra += "\n";
    }
    return t;
}

void BM_BuildEveryMethodsFiles(benchmark::State& state) {
    const Tables tables = TablesOf(static_cast<std::size_t>(state.range(0)));
    const SampleSpectrum sample{240, std::vector<double>(61, -2.0)};
    for (auto _ : state) {
        const ReferenceSet set =
            ReadReferenceSet({tables.spectra, "spectra.csv"}, {tables.fractions, "fractions.csv"});
        std::size_t bytes = 0;
        for (Method method : AllMethods) {
            const auto proteins = method == Method::Tornal3 || method == Method::Tornal2
                                      ? SelfConsistentProteins(set, method, sample)
                                      : AllProteins(set);
            for (const DataFile& f : MethodFiles(set, "bench", method, proteins))
                bytes += f.text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_BuildEveryMethodsFiles)
    ->Arg(50)
    ->Arg(106)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadTablesOnly(benchmark::State& state) {
    const Tables tables = TablesOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadReferenceSet({tables.spectra, "spectra.csv"}, {tables.fractions, "fractions.csv"}));
}
BENCHMARK(BM_ReadTablesOnly)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
