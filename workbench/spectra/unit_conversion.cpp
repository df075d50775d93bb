// The unit conversions of the workbench's own readers.
#include "workbench/spectra/unit_conversion.h"

#include "workbench/state/errors.h"

namespace ellipton {

namespace {
double PerPathAndConcentration(double v, double constant, const UnitParameters& p) {
    const double product = p.cellWidth * p.residueConc;
    if (product == 0) throw ZeroDivisor("the cell width or the concentration is 0");
    return v * constant / product;
}
}  // namespace

double ConvertToMre(double v, SpectrumUnit unit, const UnitParameters& p) {
    switch (unit) {
        case SpectrumUnit::MeanResidueEllipticity:
        case SpectrumUnit::ElpFile:
            return v;
        case SpectrumUnit::DeltaA:
            return PerPathAndConcentration(v, 3300, p);
        case SpectrumUnit::ThetaDegrees:
            return PerPathAndConcentration(v, 100, p);
        case SpectrumUnit::Millidegrees:
            return PerPathAndConcentration(v, 0.1, p);
        case SpectrumUnit::DeltaEpsilon:
            return v * 3300;
        case SpectrumUnit::Unknown:
            break;
    }
    throw InvalidValue("the unit of the values is not known");
}

}  // namespace ellipton
