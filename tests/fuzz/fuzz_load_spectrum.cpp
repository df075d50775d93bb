// Feeds arbitrary bytes to File > Open's loading as an ASC, JCD or ELP file or
// as a file of another name, which the instrument formats recognise by content
// (chosen by the first byte), with every dialog confirmed. A load may be
// refused; it must never crash, hang, or leave a slot with a value that lies
// outside the tables or is no finite number; a series fills at most the 15
// slots; a spectrum of the four documented formats stands at wavelengths a
// spectrum has (100 to 2000 nm). The outcomes (loads, each refusal message by
// kind) are printed at exit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/spectra/load_spectrum.h"

using namespace ellipton;

namespace {

std::map<std::string, long> outcomes;

void PrintOutcomes() {
    for (const auto& [what, runs] : outcomes)
        std::fprintf(stderr, "%10ld  %s\n", runs, what.c_str());
}

// Registered after the map is built, so printed before it is destroyed.
std::map<std::string, long>& Outcomes() {
    static const bool registered = std::atexit(PrintOutcomes) == 0;
    (void)registered;
    return outcomes;
}

// A refusal by its kind: the line a message names is left out.
std::string Kind(const testing::FakeUi& ui) {
    static const std::regex line(" at line [0-9]+");
    std::string kind;
    for (const auto& m : ui.messages)
        kind += (kind.empty() ? "" : " / ") + std::regex_replace(m.text, line, " at line N");
    return kind.empty() ? "refused without a message" : kind;
}

bool FiniteValues(const Spectrum& sp) {
    for (double v : sp.perNanometre.values)
        if (!std::isfinite(v)) return false;
    for (double v : sp.values)
        if (!std::isfinite(v)) return false;
    return std::isfinite(sp.step) && sp.step > 0;
}

bool SensibleWavelengths(const Spectrum& sp) {
    for (int wl : sp.perNanometre.wavelengths)
        if (wl < 100 || wl > 2000) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testing::TempDir dir;
    if (size < 1) return 0;
    static const char* extensions[] = {"x.ASC", "x.JCD", "x.ELP", "x.asc", "x.txt", "x.csv"};
    const int chosen = data[0] % 6;
    const bool documented = chosen < 4;
    const std::string path = dir.write(
        extensions[chosen], std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    static SpectrumSet spectra;
    static MenuState menus;
    testing::FakeUi ui;
    testing::ScriptedUnitDialog unitDialog;
    unitDialog.instrumentAction = [](InstrumentUnitDialog&) {
        return std::optional<ConversionChoice>(
            ConversionChoice{CdUnit::Millidegrees, SampleValues{0.1, 0.2, 110.0, std::nullopt}});
    };
    const SpectrumSet before = spectra;
    const bool loaded = OpenSpectrumFile(spectra, menus, 1, path, ui, unitDialog);
    const Spectrum& sp = spectra.analysed();
    if (loaded) {
        if (sp.perNanometre.size() < 1 || sp.perNanometre.size() > 1000 || sp.pointCount() > 1000)
            __builtin_trap();
        if (spectra.count() < 1 || spectra.count() > SpectrumSet::Capacity) __builtin_trap();
        if (!FiniteValues(sp)) __builtin_trap();
        if (documented && !SensibleWavelengths(sp)) __builtin_trap();
        ++Outcomes()[documented ? "loaded (ASC, JCD, ELP)" : "loaded (other names)"];
    } else {
        if (spectra.count() != 0 || !(sp == before.analysed())) __builtin_trap();
        ++Outcomes()[Kind(ui)];
    }
    return 0;
}
