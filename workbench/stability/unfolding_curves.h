// Melts and titrations measured at one wavelength, as instruments and
// spreadsheets export them: a Jasco text file whose x axis is the temperature
// (XUNITS<TAB>Temperature[C]), and tables whose first column is the
// temperature or the denaturant (Temperature, Urea, GdmCl, Guanidinium,
// Denaturant) and whose other columns are curves named by the header.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/stability/two_state_fit.h"

namespace ellipton {

struct UnfoldingFile {
    Denaturation kind = Denaturation::Thermal;
    std::string axisName;  // "Temperature", "Urea", ...
    // x in °C (melts) or mol/L (titrations); y in the file's unit.
    std::vector<UnfoldingCurve> curves;
    std::optional<CdUnit> unit;  // of the signal, as the file states it
    SampleValues sample;         // as the file states it
    // A titration's temperature (°C) as a "#Temperature: 25" comment states it.
    std::optional<double> temperatureC;
    std::optional<double> wavelengthNm;  // as the file states it
    std::vector<std::string> notes;      // columns left out, and why
};

// The axis a column or a series names ("Temperature [K]", "Urea (M)",
// "GdmCl"): its kind and name, with values converted to °C or mol/L in place;
// nothing when the name is none of these; a FormatError when its unit is not
// one Ellipton reads or is left unsaid where the values could mean another.
struct UnfoldingAxis {
    Denaturation kind;
    std::string name;
};
std::optional<UnfoldingAxis> ReadUnfoldingAxis(std::string_view name, std::vector<double>& values);

// Whether the text is a melt or titration in one of these layouts.
bool LooksLikeUnfoldingCurves(std::string_view text);

// Reads one; a FormatError says what is wrong or what the file leaves unsure
// (a unit of the first column Ellipton cannot read, a signal column whose
// meaning is unclear, ...).
UnfoldingFile ReadUnfoldingCurves(std::string_view text);

}  // namespace ellipton
