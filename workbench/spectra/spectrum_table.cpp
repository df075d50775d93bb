#include "workbench/spectra/spectrum_table.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "workbench/state/number_text.h"

namespace ellipton {

namespace {

// A wavelength as its row key, in 0.0001 nm: the points of a 0.1 nm step
// (190 + 3 * 0.1 = 190.30000000000001) meet those of other grids exactly.
long long RowKey(double wavelength) {
    return std::llround(wavelength * 10000);
}

std::string WavelengthText(long long key) {
    std::string text = FormatPattern(static_cast<double>(key) / 10000, "0.####");
    if (text.back() == '.') text.pop_back();  // a whole nanometre
    return text;
}

// The legend's label without the blank that aligns one-digit slot numbers.
std::string TrimmedLabel(const Spectrum& sp) {
    return sp.label.substr(std::min(sp.label.find_first_not_of(' '), sp.label.size()));
}

}  // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string SpectraCsvText(const std::vector<const Spectrum*>& spectra) {
    const std::size_t columns = spectra.size();
    // Row key -> one cell per spectrum (empty until a spectrum has a value there).
    std::map<long long, std::vector<std::string>> rows;
    for (std::size_t c = 0; c < columns; ++c) {
        const Spectrum& sp = *spectra[c];
        for (int i = 0; i < sp.pointCount(); ++i) {
            auto& cells = rows[RowKey(sp.wavelengthOf(i))];
            cells.resize(columns);
            cells[c] = FormatPattern(sp.values[static_cast<std::size_t>(i)], "0.0000");
        }
    }
    std::string out = std::string(TableUnitLine) + "\n";
    // Where a spectrum was processed, its log: the table traces back to raw files.
    for (const Spectrum* sp : spectra)
        for (const std::string& line : sp->processingLog)
            out += "# " + TrimmedLabel(*sp) + ": " + line + "\n";
    out += WavelengthHeader;
    for (const Spectrum* sp : spectra) out += "," + CsvField(TrimmedLabel(*sp));
    out += '\n';
    for (const auto& [key, cells] : rows) {
        out += WavelengthText(key);
        for (const std::string& cell : cells) out += "," + cell;
        out += '\n';
    }
    return out;
}

}  // namespace ellipton
