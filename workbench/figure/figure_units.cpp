// The figure's units, their axis titles and factors.
#include "workbench/figure/figure_units.h"

#include "workbench/spectra/formats/cd_unit.h"

namespace ellipton::figure {

std::string PlainText(const Title& title) {
    std::string s;
    for (const TitleRun& r : title) s += r.text;
    return s;
}

Title ValueTitle(FigureUnit unit) {
    switch (unit) {
        case FigureUnit::MeanResidueEllipticity:
            return {{"[θ]"}, {"MRW", true}, {" (10³ deg cm² dmol⁻¹)"}};
        case FigureUnit::DeltaEpsilon:
            return {{"Δε (M⁻¹ cm⁻¹)"}};
        case FigureUnit::Millidegrees:
            return {{"θ (mdeg)"}};
    }
    return {};
}

std::optional<FigureUnit> FigureUnitFromOption(std::string_view option) {
    for (FigureUnit u : FigureUnits)
        if (option == FigureUnitOption(u)) return u;
    return std::nullopt;
}

std::string_view FigureUnitOption(FigureUnit unit) {
    switch (unit) {
        case FigureUnit::MeanResidueEllipticity:
            return "mre";
        case FigureUnit::DeltaEpsilon:
            return "delta-epsilon";
        case FigureUnit::Millidegrees:
            return "mdeg";
    }
    return "";
}

std::string_view FigureUnitCaption(FigureUnit unit) {
    switch (unit) {
        case FigureUnit::MeanResidueEllipticity:
            return "&Mean residue ellipticity";
        case FigureUnit::DeltaEpsilon:
            return "&Delta epsilon";
        case FigureUnit::Millidegrees:
            return "M&illidegrees";
    }
    return "";
}

double AxisFactor(FigureUnit unit, const Spectrum& spectrum, const std::string& name) {
    switch (unit) {
        case FigureUnit::MeanResidueEllipticity:
            return 1e-3;
        case FigureUnit::DeltaEpsilon:
            return 1 / MrePerDeltaEpsilon;
        case FigureUnit::Millidegrees:
            if (!spectrum.cell || spectrum.cell->pathCm <= 0 || spectrum.cell->residueMolar <= 0)
                throw FigureError(name +
                                  ": no path length and concentration are known for this "
                                  "spectrum, so it cannot be shown in millidegrees.");
            return 10 * spectrum.cell->pathCm * spectrum.cell->residueMolar;
    }
    return 1;
}

}  // namespace ellipton::figure
