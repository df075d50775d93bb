// The table of instrument and table formats, in the order they are tried, and
// the whole road from a file's bytes to its spectra on the one-nanometre grid.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/spectra/formats/nanometre_grid.h"
#include "workbench/spectra/formats/parsed_spectra.h"

namespace ellipton {

struct InstrumentFormat {
    const char* name;  // as the user knows it ("Jasco text export")
    const char*
        filter;  // the Open dialog's "description|patterns" ("Aviv data file (*.dat)|*.dat;*.DAT")
    bool (*probe)(std::string_view text);
    ParsedSpectra (*read)(std::string_view text);
};

// Specific formats first, the plain table last: it would take many of the others.
std::span<const InstrumentFormat> InstrumentFormats();

// The format whose probe accepts the text, or nothing.
const InstrumentFormat* RecogniseInstrumentFormat(std::string_view text);

// A file's spectra on the grid, still in the unit the file states (or none).
struct InstrumentFile {
    const InstrumentFormat* format = nullptr;
    std::vector<GridSpectrum> spectra;  // one, or one per series point
    std::optional<CdUnit> unit;
    SampleValues sample;
};

// Decodes the file's bytes (byte-order marks, UTF-16), recognises, reads and
// resamples; a FormatError says what is wrong.
InstrumentFile ReadInstrumentFile(std::string_view bytes);

// The values of a spectrum in mean residue ellipticity.
std::vector<double> ToMeanResidueEllipticity(const GridSpectrum& spectrum, CdUnit unit,
                                             const SampleValues& sample);

}  // namespace ellipton
