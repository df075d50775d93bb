#include "workbench/spectra/formats/data_rows.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/unfolding_axis.h"

namespace ellipton {

RowBlock ReadRowBlock(const std::vector<std::string_view>& lines, std::size_t start,
                      std::optional<Separator> sep) {
    RowBlock block;
    std::size_t i = start;
    for (; i < lines.size(); ++i) {
        if (IsBlankLine(lines[i])) break;
        if (!sep) sep = DetectSeparator(lines[i]);
        auto row = NumericRow(lines[i], *sep);
        if (!row) {
            // A row that starts like data but does not read is damage, not
            // the end of the table: stopping there would drop the rest.
            const auto fields = SplitFields(lines[i], *sep);
            if (!block.rows.empty() && !fields.empty() &&
                ParseNumber(fields.front(), DecimalMarkFor(*sep)))
                throw FormatError("line " + std::to_string(i + 1) + " is not a row of numbers");
            break;
        }
        block.rows.push_back(std::move(*row));
        block.lineNumbers.push_back(i + 1);
    }
    block.next = i;
    return block;
}

Curve ColumnCurve(const RowBlock& block, std::size_t col, std::string label) {
    Curve curve;
    curve.label = std::move(label);
    curve.wavelengths.reserve(block.rows.size());
    curve.values.reserve(block.rows.size());
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        const std::vector<double>& row = block.rows[r];
        if (row.size() <= col)
            throw FormatError("line " + std::to_string(block.lineNumbers[r]) + " holds " +
                              std::to_string(row.size()) +
                              (row.size() == 1 ? " number where " : " numbers where ") +
                              std::to_string(col + 1) + " are needed");
        if (!std::isfinite(row[col]))
            throw FormatError("line " + std::to_string(block.lineNumbers[r]) +
                              " holds a time of day in column " + std::to_string(col + 1) +
                              ", where a value is needed");
        curve.wavelengths.push_back(row[0]);
        curve.values.push_back(row[col]);
    }
    return curve;
}

bool NamesHighVoltage(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && !std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
        std::size_t end = i;
        while (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end]))) ++end;
        const std::string_view word = name.substr(i, end - i);
        for (std::string_view w : {"HT", "HV", "dynode", "voltage", "tension"})
            if (word.size() == w.size() && ContainsNoCase(word, w)) return true;
        i = end;
    }
    return false;
}

bool NamesWavelength(std::string_view name) {
    return ContainsNoCase(name, "lambda") || ContainsNoCase(name, "wavelength") ||
           ContainsNoCase(name, "nm") || ContainsNoCase(name, "wl") ||
           ContainsNoCase(name, "nanomet");
}

namespace {

bool NamesTemperature(std::string_view name) {
    return ContainsNoCase(name, "temp") || ContainsNoCase(name, "celsius") ||
           ContainsNoCase(name, "kelvin");
}

bool NamesDenaturant(std::string_view name) {
    for (std::string_view w : {"urea", "gdmcl", "gdn", "guanidin", "denaturant", "titrant"})
        if (ContainsNoCase(name, w)) return true;
    return false;
}

}  // namespace

bool NamesOtherQuantity(std::string_view name) {
    return NamesTemperature(name) || NamesDenaturant(name) || ContainsNoCase(name, "time") ||
           ContainsNoCase(name, "conc") || ContainsNoCase(name, "volume") ||
           TrimBlanks(name) == "pH";
}

std::string WhatTheFileIs(std::string_view quantity) {
    const std::string named(TrimBlanks(quantity));
    if (const auto axis = RecogniseUnfoldingAxis(quantity)) {
        const std::string what = axis->axis->kind == Denaturation::Thermal
                                     ? "a thermal melt (CD against temperature)"
                                     : "a denaturant titration (CD against " + named + ")";
        return "the file is " + what +
               ", not a spectrum; open it in the Unfolding window or with ellipton-cli unfold";
    }
    // Only a curve against a named temperature or denaturant can be analysed.
    const std::string what = quantity.empty()
                                 ? "a melt, a titration or a kinetic run at one wavelength"
                                 : "CD against " + named;
    return "the file is " + what +
           ", not a spectrum; the Unfolding window reads a melt or a titration from a table "
           "whose first column is " +
           UnfoldingAxisNames;
}

NotASpectrumError NotASpectrum(std::string reason, std::string_view quantity) {
    std::string message = reason + ": " + WhatTheFileIs(quantity);
    return NotASpectrumError(std::move(reason), message);
}

std::string SeriesLabel(std::string_view quantity, double value) {
    const std::string number = CompactNumber(value);
    // The unit only where the file states it: "TEMPERATURE [C]", "degrees Celsius".
    for (std::string_view celsius : {"celsius",
                                     "\xC2\xB0"
                                     "C",
                                     "[C]", "(C)", "deg C", "degC"})
        if (ContainsNoCase(quantity, celsius))
            return number +
                   " \xC2\xB0"
                   "C";
    for (std::string_view kelvin : {"kelvin", "[K]", "(K)"})
        if (ContainsNoCase(quantity, kelvin)) return number + " K";
    quantity = TrimBlanks(quantity);
    const std::string_view word = quantity.substr(0, quantity.find_first_of(" \t,;[("));
    if (word.empty()) return number;
    return std::string(word) + " " + number;
}

}  // namespace ellipton
