#include "workbench/stability/unfolding_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

// Seven significant digits: enough to redraw the fit, without the false
// precision of fifteen.
std::string Value(double v) {
    if (!std::isfinite(v)) return "";
    if (v == 0) return "0";
    const int digits = 6 - static_cast<int>(std::floor(std::log10(std::abs(v))));
    const double scale = std::pow(10.0, std::clamp(digits, 0, 12));
    return CompactNumber(std::round(v * scale) / scale);
}

void Append(std::string& row, const std::optional<Estimate>& e) {
    row += ",";
    if (e) row += Value(e->value);
    row += ",";
    if (e) row += Value(e->se);
}

std::string Leading(const CurvePlace& place, const TwoStateModel& model) {
    return CsvField(place.file) + "," + CsvField(place.curve) + "," + ModelName(model) + "," +
           CsvField(place.wavelength);
}

}  // namespace

std::string ModelName(const TwoStateModel& model) {
    if (model.kind == Denaturation::Chemical) return "chemical";
    return model.dcpKjMolK != 0 ? "thermal+dcp" : "thermal";
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string UnfoldingCsvRow(const CurvePlace& place, const TwoStateFit& fit) {
    std::string row = Leading(place, fit.model);
    Append(row, fit.tm);
    Append(row, fit.dh);
    Append(row, fit.cm);
    Append(row, fit.m);
    Append(row, fit.dg);
    row += "," + Value(fit.rmsd) + "," + CsvField(fit.note());
    return row;
}

std::string UnfoldingCsvRefusal(const CurvePlace& place, const TwoStateModel& model,
                                std::string_view reason) {
    return Leading(place, model) + ",,,,,,,,,,,," + CsvField(reason);
}

std::string UnfoldingExportText(const CurvePlace& place, const std::vector<UnfoldingCurve>& curves,
                                const TwoStateFit& fit) {
    const bool thermal = fit.model.kind == Denaturation::Thermal;
    std::string text =
        std::string(UnfoldingCsvHeader) + "\n" + UnfoldingCsvRow(place, fit) + "\n\n";
    text += "curve,parameter,value,se\n";
    for (std::size_t c = 0; c < fit.curves.size(); ++c) {
        const Baselines& b = fit.curves[c].baselines;
        const std::pair<const char*, const Estimate*> rows[] = {
            {"native intercept", &b.aN},
            {"native slope", &b.bN},
            {"unfolded intercept", &b.aU},
            {"unfolded slope", &b.bU},
            {"amplitude at midpoint", &fit.curves[c].amplitude}};
        for (const auto& [name, e] : rows)
            text += CsvField(fit.curves[c].label) + "," + name + "," + Value(e->value) + "," +
                    Value(e->se) + "\n";
    }
    text += "\ncurve," + std::string(thermal ? "temperature_c" : "denaturant_m") +
            ",signal,fit,residual,native_baseline,unfolded_baseline,fraction_unfolded\n";
    for (std::size_t c = 0; c < curves.size() && c < fit.curves.size(); ++c) {
        const CurveFit& cf = fit.curves[c];
        for (std::size_t j = 0; j < curves[c].x.size(); ++j) {
            const double x = curves[c].x[j];
            text += CsvField(cf.label) + "," + Value(x) + "," + Value(curves[c].y[j]) + "," +
                    Value(cf.fitted[j]) + "," + Value(cf.residual[j]) + "," +
                    Value(cf.baselines.native(x)) + "," + Value(cf.baselines.unfolded(x)) + "," +
                    Value(fit.fraction(x)) + "\n";
        }
    }
    return text;
}

}  // namespace ellipton
