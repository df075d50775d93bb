// Feeds arbitrary bytes to the instrument and table formats: first through the
// recognition, as a file opened by the user, then to the reader the first byte
// chooses, whether its probe agrees or not. A file may be refused with a
// FormatError; it must never crash, hang, or give a spectrum off the grid, with
// a value that is not a number, or beyond the workbench's 1000 points, nor a
// high voltage off the spectrum's grid.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_formats.h"

using namespace ellipton;

namespace {

void Check(const std::vector<GridSpectrum>& spectra) {
    if (spectra.empty()) __builtin_trap();
    for (const GridSpectrum& s : spectra) {
        if (s.values.empty() || s.values.size() > MaxGridPoints) __builtin_trap();
        if (s.firstNm < 1 || s.lastNm() > 32767) __builtin_trap();
        for (double v : s.values)
            if (!std::isfinite(v)) __builtin_trap();
        // The high voltage, where there is one, lies on the same grid.
        if (!s.highVoltage.empty() && s.highVoltage.size() != s.values.size()) __builtin_trap();
        for (double v : s.highVoltage)
            if (!std::isfinite(v)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const InstrumentFile file = ReadInstrumentFile(text);
        Check(file.spectra);
        SampleValues sample{0.1, 0.2, 110.0, std::nullopt};
        for (const GridSpectrum& s : file.spectra) {
            const auto mre = ToMeanResidueEllipticity(s, CdUnit::Millidegrees, sample);
            if (mre.size() != s.values.size()) __builtin_trap();
        }
    } catch (const FormatError&) {
        // A refusal is a correct answer to bytes that are no spectrum.
    }
    const auto formats = InstrumentFormats();
    const InstrumentFormat& f = formats[data[0] % formats.size()];
    try {
        Check(SpectraOnGrid(f.read(text)));
    } catch (const FormatError&) {
        // As above: the reader refused what it cannot read.
    }
    return 0;
}
