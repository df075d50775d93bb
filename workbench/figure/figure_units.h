// The units a figure shows CD values in: mean residue ellipticity (in 10³ deg
// cm² dmol⁻¹), Δε (= mean residue ellipticity / 3300) or the millidegrees of
// the measurement, from the path and concentration the spectrum carries.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/state/spectrum.h"

namespace ellipton::figure {

enum class FigureUnit { MeanResidueEllipticity, DeltaEpsilon, Millidegrees };

// A figure that cannot be made as asked, with the reason in the user's words.
class FigureError : public std::runtime_error {
  public:
    explicit FigureError(const std::string& what) : std::runtime_error(what) {}
};

// A piece of an axis title; the subscript is set smaller and lower.
struct TitleRun {
    std::string text;
    bool subscript = false;
};
using Title = std::vector<TitleRun>;
// The title as one plain line.
std::string PlainText(const Title& title);

inline const Title WavelengthTitle = {{"Wavelength (nm)"}};
// "[θ]MRW (10³ deg cm² dmol⁻¹)", "Δε (M⁻¹ cm⁻¹)", "θ (mdeg)".
Title ValueTitle(FigureUnit unit);

// The command line's names: mre, delta-epsilon, mdeg.
std::optional<FigureUnit> FigureUnitFromOption(std::string_view option);
std::string_view FigureUnitOption(FigureUnit unit);
// The menu's caption ("&Mean residue ellipticity", ...).
std::string_view FigureUnitCaption(FigureUnit unit);
inline constexpr FigureUnit FigureUnits[] = {FigureUnit::MeanResidueEllipticity,
                                             FigureUnit::DeltaEpsilon, FigureUnit::Millidegrees};

// The factor from mean residue ellipticity (deg cm² dmol⁻¹) to the number on
// the axis in unit. Millidegrees need the spectrum's path and concentration:
// θ(mdeg) = 10 × l(cm) × c(residues, M) × [θ]MRW; a spectrum that carries none
// is refused (FigureError naming it), never given invented ones.
double AxisFactor(FigureUnit unit, const Spectrum& spectrum, const std::string& name);

}  // namespace ellipton::figure
