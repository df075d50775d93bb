// The conversion of spectrum values to mean residue ellipticity.
#pragma once

#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// Converts v to mean residue ellipticity (deg.cm2/dmol). The product of cell
// width and concentration is formed first; a zero product is ZeroDivisor. The
// constants are exactly 3300 and 100. An unknown unit is InvalidValue.
double ConvertToMre(double v, SpectrumUnit unit, const UnitParameters& p = {});

}  // namespace ellipton
