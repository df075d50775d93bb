// What a format reader takes from a file, before resampling and conversion:
// the curves as measured, whether they repeat one measurement or form a series,
// and what the file says of its unit and sample.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"

namespace ellipton {

struct Curve {
    std::string label;                // the series value ("4 °C"), empty for a single spectrum
    std::vector<double> wavelengths;  // nm, in the file's order
    std::vector<double> values;       // the CD signal in the file's unit
    // The detector's high voltage (HT, HV, dynode) at the same wavelengths,
    // empty when the file records none.
    std::vector<double> highVoltage;
};

struct ParsedSpectra {
    std::vector<Curve> curves;
    // Repeats (scans) of one measurement are averaged into one spectrum; the
    // curves of a series stay apart.
    bool repeats = false;
    std::optional<CdUnit> unit;  // as the file states it
    SampleValues sample;         // as the file states it
};

}  // namespace ellipton
