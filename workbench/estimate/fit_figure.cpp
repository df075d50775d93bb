// The fit and its residuals as figure panels, in delta-epsilon.
#include "workbench/estimate/fit_figure.h"

namespace ellipton::estimate {

namespace {

constexpr Color Measured = Rgb(0, 0, 0);
constexpr Color Chosen = Rgb(200, 30, 30);
constexpr Color Others = Rgb(175, 175, 175);

figure::FigureCurve Curve(const std::string& label, Color colour, const std::vector<int>& wl,
                          const std::vector<double>& values) {
    figure::FigureCurve c;
    c.label = label;
    c.colour = colour;
    c.x.assign(wl.begin(), wl.end());
    c.y = values;
    return c;
}

}  // namespace

std::vector<figure::FigurePanel> FitFigurePanels(const SampleSpectrum& sample,
                                                 std::span<const MethodRow> rows, int highlighted) {
    const MethodRow* chosen = highlighted >= 0 && highlighted < int(rows.size()) &&
                                      !rows[std::size_t(highlighted)].rebuilt.empty()
                                  ? &rows[std::size_t(highlighted)]
                                  : nullptr;
    figure::FigurePanel fit{{}, 1 - ResidualShare};
    fit.content.yTitle = figure::ValueTitle(figure::FigureUnit::DeltaEpsilon);
    bool othersNamed = false;
    // Grey first, so that the measured and the chosen curves lie on top.
    for (const MethodRow& r : rows) {
        if (r.rebuilt.empty() || &r == chosen) continue;
        fit.content.curves.push_back(Curve(othersNamed ? "" : "other methods", Others,
                                           r.rebuilt.wavelengths, r.rebuilt.fitted));
        othersNamed = true;
    }
    fit.content.curves.push_back(
        Curve("measured", Measured, sample.wavelengths, sample.deltaEpsilon));
    if (!chosen) {
        fit.heightShare = 1;
        return {fit};
    }
    fit.content.curves.push_back(Curve(chosen->method + " rebuilt", Chosen,
                                       chosen->rebuilt.wavelengths, chosen->rebuilt.fitted));

    figure::FigurePanel residuals{{}, ResidualShare};
    residuals.content.yTitle = {{"Residual"}};
    std::vector<double> r;
    for (std::size_t i = 0; i < chosen->rebuilt.wavelengths.size(); ++i)
        r.push_back(chosen->rebuilt.measured[i] - chosen->rebuilt.fitted[i]);
    residuals.content.curves.push_back(Curve("", Chosen, chosen->rebuilt.wavelengths, r));
    residuals.content.xTitle = fit.content.xTitle;
    return {fit, residuals};
}

}  // namespace ellipton::estimate
