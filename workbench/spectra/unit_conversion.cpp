// The unit conversions of the workbench's own readers.
#include "workbench/spectra/unit_conversion.h"

#include "workbench/state/errors.h"

namespace ellipton {

SpectrumUnit RecordedUnit(CdUnit unit) {
    switch (unit) {
        case CdUnit::MeanResidueEllipticity:
            return SpectrumUnit::MeanResidueEllipticity;
        case CdUnit::DeltaEpsilon:
            return SpectrumUnit::DeltaEpsilon;
        case CdUnit::Millidegrees:
            return SpectrumUnit::Millidegrees;
        case CdUnit::Degrees:
            return SpectrumUnit::ThetaDegrees;
        case CdUnit::DeltaA:
            return SpectrumUnit::DeltaA;
    }
    return SpectrumUnit::Unknown;
}

std::optional<CdUnit> ConversionUnit(SpectrumUnit unit) {
    switch (unit) {
        case SpectrumUnit::MeanResidueEllipticity:
        case SpectrumUnit::ElpFile:
            return CdUnit::MeanResidueEllipticity;
        case SpectrumUnit::DeltaA:
            return CdUnit::DeltaA;
        case SpectrumUnit::ThetaDegrees:
            return CdUnit::Degrees;
        case SpectrumUnit::Millidegrees:
            return CdUnit::Millidegrees;
        case SpectrumUnit::DeltaEpsilon:
            return CdUnit::DeltaEpsilon;
        case SpectrumUnit::Unknown:
            break;
    }
    return std::nullopt;
}

double ConvertToMre(double v, SpectrumUnit unit, const UnitParameters& p) {
    const std::optional<CdUnit> from = ConversionUnit(unit);
    if (!from) throw InvalidValue("the unit of the values is not known");
    if (NeedsSampleValues(*from) && p.cellWidth * p.residueConc == 0)
        throw ZeroDivisor("the cell width or the concentration is 0");
    return v * MreFactor(*from, p.cellWidth, p.residueConc);
}

}  // namespace ellipton
