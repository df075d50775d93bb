// The choices of a figure as the renderer's options.
#include "workbench/figure/figure_choices.h"

namespace ellipton::figure {

SpectrumFigureOptions OptionsOf(const FigureChoices& c, std::optional<AxisRange> zoomed) {
    SpectrumFigureOptions o;
    o.unit = c.unit;
    o.slotNumbers = c.slotNumbers;
    switch (c.range) {
        case RangeChoice::Whole:
            break;
        case RangeChoice::Zoomed:
            o.range = zoomed;
            break;
        case RangeChoice::Typed: {
            const ParsedRange r = ParseWavelengthRange(c.typedRange);
            if (!r.range) throw FigureError(r.error);
            o.range = r.range;
            break;
        }
    }
    return o;
}

}  // namespace ellipton::figure
