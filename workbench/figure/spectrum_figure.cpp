// Spectra as a figure's curves.
#include "workbench/figure/spectrum_figure.h"

#include <charconv>
#include <cmath>

namespace ellipton::figure {

std::string LegendEntry(const Spectrum& spectrum, bool slotNumber) {
    return slotNumber ? spectrum.label : LabelWithoutSlot(spectrum.label);
}

FigureContent SpectraFigure(const std::vector<const Spectrum*>& spectra,
                            const SpectrumFigureOptions& options) {
    FigureContent content;
    content.yTitle = ValueTitle(options.unit);
    content.xRange = options.range;
    for (const Spectrum* sp : spectra) {
        FigureCurve curve;
        curve.label = LegendEntry(*sp, options.slotNumbers);
        curve.colour = sp->colour;
        const double factor = AxisFactor(options.unit, *sp, LegendEntry(*sp, true));
        for (int i = 0; i < sp->pointCount(); ++i) {
            curve.x.push_back(sp->wavelengthOf(i));
            curve.y.push_back(sp->values[static_cast<std::size_t>(i)] * factor);
        }
        content.curves.push_back(std::move(curve));
    }
    return content;
}

std::vector<const Spectrum*> DrawnSpectra(const SpectrumSet& set) {
    std::vector<const Spectrum*> drawn;
    for (int s = 1; s <= set.shown(); ++s)
        if (set.drawn(s)) drawn.push_back(&set.slot(s));
    return drawn;
}

namespace {
// A number and what follows it, blanks skipped before it.
std::optional<double> TakeNumber(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(r.ptr - text.data()));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return v;
}
}  // namespace

ParsedRange ParseWavelengthRange(const std::string& text) {
    const std::string bad = "A wavelength range is written LO-HI in nanometres, such as 190-260: ";
    std::string_view rest = text;
    const auto lo = TakeNumber(rest);
    if (!lo || rest.empty() || rest.front() != '-') return {std::nullopt, bad + text};
    rest.remove_prefix(1);
    const auto hi = TakeNumber(rest);
    if (!hi || !rest.empty()) return {std::nullopt, bad + text};
    if (*hi <= *lo)
        return {std::nullopt, "The wavelength range must run from low to high: " + text};
    return {AxisRange{*lo, *hi}, ""};
}

}  // namespace ellipton::figure
