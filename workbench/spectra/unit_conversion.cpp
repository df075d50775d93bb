// The unit conversions of the workbench's own readers.
#include "workbench/spectra/unit_conversion.h"

#include <array>
#include <utility>

#include "workbench/state/errors.h"

namespace ellipton {

namespace {
// Each unit of the conversion and the unit a spectrum records for it.
constexpr std::array<std::pair<CdUnit, SpectrumUnit>, 5> kUnits = {{
    {CdUnit::MeanResidueEllipticity, SpectrumUnit::MeanResidueEllipticity},
    {CdUnit::DeltaEpsilon, SpectrumUnit::DeltaEpsilon},
    {CdUnit::Millidegrees, SpectrumUnit::Millidegrees},
    {CdUnit::Degrees, SpectrumUnit::ThetaDegrees},
    {CdUnit::DeltaA, SpectrumUnit::DeltaA},
}};
}  // namespace

SpectrumUnit RecordedUnit(CdUnit unit) {
    for (const auto& [converted, recorded] : kUnits)
        if (converted == unit) return recorded;
    return SpectrumUnit::Unknown;
}

std::optional<CdUnit> ConversionUnit(SpectrumUnit unit) {
    // The workbench's own files hold mean residue ellipticity.
    if (unit == SpectrumUnit::ElpFile) return CdUnit::MeanResidueEllipticity;
    for (const auto& [converted, recorded] : kUnits)
        if (recorded == unit) return converted;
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
