#include "workbench/stability/spectral_series.h"

#include <algorithm>
#include <numeric>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/stability/unfolding_curves.h"

namespace ellipton {

namespace {

struct SeriesPoint {
    bool celsius = false;
    std::string quantity;  // the label's text before the value
    double value = 0;
};

// "25.08 °C" → 25.08 °C; "Urea (M) 2" → "Urea (M)" and 2; "0.5" → 0.5 alone.
SeriesPoint ReadLabel(const std::string& label) {
    const std::string_view text = TrimBlanks(label);
    if (text.ends_with("\xC2\xB0"
                       "C")) {
        const auto v = LeadingNumber(text);
        if (!v) throw FormatError("the series label \"" + label + "\" holds no temperature");
        return {true, "", *v};
    }
    const auto lastBlank = text.find_last_of(' ');
    const std::string_view number =
        lastBlank == std::string_view::npos ? text : text.substr(lastBlank + 1);
    const auto v = ParseNumber(number);
    if (!v) throw FormatError("the series label \"" + label + "\" holds no series value");
    const std::string_view quantity =
        lastBlank == std::string_view::npos ? "" : TrimBlanks(text.substr(0, lastBlank));
    return {false, std::string(quantity), *v};
}

}  // namespace

SpectralSeries SeriesOfSpectra(const std::vector<GridSpectrum>& members,
                               std::optional<Denaturation> stated) {
    if (members.size() < 2) throw FormatError("a series needs at least two spectra");
    SpectralSeries series;
    std::vector<SeriesPoint> points;
    for (const GridSpectrum& m : members) points.push_back(ReadLabel(m.label));
    for (const SeriesPoint& p : points)
        if (p.celsius != points.front().celsius || p.quantity != points.front().quantity)
            throw FormatError("the series labels (\"" + members.front().label + "\", \"" +
                              members.back().label + "\") name different quantities");
    std::vector<double> values;
    for (const SeriesPoint& p : points) values.push_back(p.value);
    std::optional<UnfoldingAxis> axis;
    if (points.front().celsius)
        axis = UnfoldingAxis{Denaturation::Thermal, "Temperature"};
    else
        axis = ReadUnfoldingAxis(points.front().quantity, values);
    if (axis && stated && axis->kind != *stated)
        throw FormatError(
            std::string("the series is a ") +
            (axis->kind == Denaturation::Thermal ? "temperature ramp" : "denaturant titration") +
            ", not the model chosen");
    if (!axis && !stated)
        throw FormatError("the series labels (\"" + members.front().label +
                          "\") do not say whether they are temperatures or denaturant "
                          "concentrations: choose the model");
    series.kind = axis ? axis->kind : *stated;
    series.axisName =
        axis ? axis->name : (series.kind == Denaturation::Thermal ? "Temperature" : "Denaturant");

    series.firstNm = members.front().firstNm;
    series.lastNm = members.front().lastNm();
    for (const GridSpectrum& m : members) {
        series.firstNm = std::max(series.firstNm, m.firstNm);
        series.lastNm = std::min(series.lastNm, m.lastNm());
    }
    if (series.firstNm > series.lastNm)
        throw FormatError("the spectra of the series share no wavelength");

    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    for (std::size_t k : order) {
        series.x.push_back(values[k]);
        const GridSpectrum& m = members[k];
        const auto from = m.values.begin() + (series.firstNm - m.firstNm);
        series.values.emplace_back(from, from + (series.lastNm - series.firstNm + 1));
    }
    return series;
}

UnfoldingCurve CurveAt(const SpectralSeries& series, int nm) {
    if (nm < series.firstNm || nm > series.lastNm)
        throw FormatError("the series covers " + std::to_string(series.firstNm) + " to " +
                          std::to_string(series.lastNm) + " nm, not " + std::to_string(nm) + " nm");
    UnfoldingCurve c{std::to_string(nm) + " nm", series.x, {}};
    for (const auto& spectrum : series.values) c.y.push_back(spectrum[nm - series.firstNm]);
    return c;
}

std::vector<UnfoldingCurve> CurvesOver(const SpectralSeries& series, int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    std::vector<UnfoldingCurve> curves;
    for (int nm = lo; nm <= hi; ++nm) curves.push_back(CurveAt(series, nm));
    return curves;
}

int NearestCovered(const SpectralSeries& series, int nm) {
    return std::clamp(nm, series.firstNm, series.lastNm);
}

}  // namespace ellipton
