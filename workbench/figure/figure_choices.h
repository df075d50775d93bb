// What File > Export figure and File > Print > Figure ask: the column width,
// the resolution, the unit, the wavelength range (all of it, the zoomed part
// of the plot, or typed), and whether the legend numbers its entries. Kept
// from one figure to the next while the program runs.
#pragma once

#include <optional>
#include <string>

#include "workbench/figure/spectrum_figure.h"

namespace ellipton::figure {

enum class RangeChoice { Whole, Zoomed, Typed };

struct FigureChoices {
    double widthCm = SingleColumnCm;
    int dpi = 300;
    FigureUnit unit = FigureUnit::MeanResidueEllipticity;
    RangeChoice range = RangeChoice::Whole;
    std::string typedRange;  // "LO-HI"
    bool slotNumbers = false;
};

// The options for the spectra: zoomed is the wavelength range the zoomed plot
// shows (nothing when it is not zoomed, which then means the whole range). A
// typed range that is not one is a FigureError with the reason.
SpectrumFigureOptions OptionsOf(const FigureChoices& choices, std::optional<AxisRange> zoomed);

}  // namespace ellipton::figure
