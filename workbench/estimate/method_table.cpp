// The methods' answers in one format, as text and as CSV.
#include "workbench/estimate/method_table.h"

#include <algorithm>

#include "workbench/spectra/spectrum_table.h"
#include "workbench/state/number_text.h"

namespace ellipton::estimate {

namespace {

std::string Fixed(const std::optional<double>& v, const char* pattern) {
    return v ? FormatPattern(*v, pattern) : std::string();
}

std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::optional<double> MethodRow::total() const {
    std::optional<double> sum;
    for (const auto& f : fractions)
        if (f) sum = sum.value_or(0) + *f;
    return sum;
}

FittedSpectrum OnSampleScale(const FittedSpectrum& fitted, const SampleSpectrum& sample) {
    return OnScaleOf(fitted, sample.wavelengths, sample.deltaEpsilon);
}

std::string TableText(std::span<const MethodRow> rows, const std::string& referenceSet) {
    std::size_t nameWidth = 8;
    for (const MethodRow& r : rows) nameWidth = std::max(nameWidth, r.method.size() + 2);
    constexpr std::size_t valueWidth = 14;
    std::string out = Padded("method", nameWidth);
    for (const char* c : ClassNames) out += Padded(c, valueWidth);
    out += Padded("total", 8) + "nrmsd\n";
    for (const MethodRow& r : rows) {
        out += Padded(r.method, nameWidth);
        for (int c = 0; c < ClassCount; ++c) {
            std::string value = Fixed(r.fractions[c], "0.00");
            if (r.uncertainty && r.fractions[c])
                value += " +- " + FormatPattern((*r.uncertainty)[c], "0.00");
            out += Padded(value.empty() ? "-" : value, valueWidth);
        }
        const std::string total = Fixed(r.total(), "0.00");
        out += Padded(total.empty() ? "-" : total, 8);
        out += r.nrmsd ? FormatPattern(*r.nrmsd, "0.000") : "-";
        out += "\n";
    }
    for (const MethodRow& r : rows) {
        for (const std::string& f : r.flags) out += r.method + ": " + f + "\n";
        if (!r.note.empty()) out += r.method + ": " + r.note + "\n";
    }
    if (!referenceSet.empty()) out += "Reference set: " + referenceSet + "\n";
    return out;
}

std::string TableCsv(std::span<const MethodRow> rows, const std::string& referenceSet) {
    std::string out =
        "method,helix,sheet,turn,other,total,nrmsd,helix_sd,sheet_sd,turn_sd,other_sd,flags,note\n";
    if (!referenceSet.empty()) out += "# reference set: " + referenceSet + "\n";
    for (const MethodRow& r : rows) {
        out += CsvField(r.method);
        for (const auto& f : r.fractions) out += "," + Fixed(f, "0.0000");
        out += "," + Fixed(r.total(), "0.0000") + "," + Fixed(r.nrmsd, "0.0000");
        for (int c = 0; c < ClassCount; ++c)
            out += "," + (r.uncertainty ? FormatPattern((*r.uncertainty)[c], "0.0000") : "");
        std::string flags;
        for (const std::string& f : r.flags) flags += (flags.empty() ? "" : "; ") + f;
        out += "," + CsvField(flags) + "," + CsvField(r.note) + "\n";
    }
    return out;
}

}  // namespace ellipton::estimate
