// The figure of spectra: their curves in the unit asked, each named in the
// legend by the name the user gave it or by its file (the slot number only
// when asked), over the wavelength range asked or their whole range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/figure/figure_layout.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::figure {

struct SpectrumFigureOptions {
    FigureUnit unit = FigureUnit::MeanResidueEllipticity;
    std::optional<AxisRange> range;  // nm; nothing: the spectra's whole range
    bool slotNumbers = false;        // legend entries as on the screen ("1)LYSO.ASC")
};

// The legend entry of a spectrum: its label without the slot number unless asked.
std::string LegendEntry(const Spectrum& spectrum, bool slotNumber);

// The content for the spectra in order. A spectrum that cannot be shown in
// the unit (millidegrees without a path and concentration) is a FigureError
// naming it.
FigureContent SpectraFigure(const std::vector<const Spectrum*>& spectra,
                            const SpectrumFigureOptions& options);

// The spectra the plot draws, in slot order (shown and not hidden).
std::vector<const Spectrum*> DrawnSpectra(const SpectrumSet& set);

// A wavelength range typed as "LO-HI" (nm, LO below HI, blanks allowed); the
// reason in the user's words when it is not one.
struct ParsedRange {
    std::optional<AxisRange> range;
    std::string error;
};
ParsedRange ParseWavelengthRange(const std::string& text);

}  // namespace ellipton::figure
