// The conversion of spectrum values to mean residue ellipticity, and how the
// units a spectrum records correspond to the units of the conversion.
#pragma once

#include <optional>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// The unit a spectrum records for values given in unit.
SpectrumUnit RecordedUnit(CdUnit unit);
// The unit of the conversion for a recorded one (the workbench's own files are
// in mean residue ellipticity); nothing for Unknown.
std::optional<CdUnit> ConversionUnit(SpectrumUnit unit);

// Converts v to mean residue ellipticity (deg.cm2/dmol) by the formulas of
// MreFactor. A zero product of cell width and concentration is ZeroDivisor; the
// sign of either is kept, as the unit dialog takes it. An unknown unit is
// InvalidValue.
double ConvertToMre(double v, SpectrumUnit unit, const UnitParameters& p = {});

}  // namespace ellipton
