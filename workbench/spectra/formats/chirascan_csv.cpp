// Applied Photophysics Chirascan "ProDataCSV". A head of remarks ('#Key: value'
// lines carry the path length), the list of dimensions ("Wavelength,...",
// "Repeat,2 repeats in set.", "Temperature,17 temperatures, from 20 to
// 67.9degrees Celsius") and of properties, then one block per property: its
// name, its axes line ("Wavelength,Repeat"), a row naming each column's value
// of the second dimension (",0,1," or "WL,20,23.7,"), and the rows. The
// "CircularDichroism" block (millidegrees) is the spectrum, "HV" its high
// voltage. "Repeat" columns are averaged; any other second dimension makes a
// series. Spreadsheets that saved the file again pad lines with commas and may
// repeat a wavelength on many rows: the rows of one wavelength are averaged.
#include <map>
#include <string>
#include <vector>

#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"

namespace ellipton {

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    auto fields = SplitFields(line, Separator::Comma);
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

std::string_view FirstField(std::string_view line) {
    const auto fields = SplitFields(line, Separator::Comma);
    return fields.empty() ? std::string_view() : fields.front();
}

std::size_t NextNonBlank(const std::vector<std::string_view>& lines, std::size_t i) {
    while (i < lines.size() && IsBlankLine(lines[i])) ++i;
    return i;
}

struct PropertyBlock {
    std::string_view first, second;  // the axes: "Wavelength", "Repeat"
    std::vector<double> seriesValues;
    RowBlock rows;
};

// "Temperature,17 temperatures, from 20 to 67.9033degrees Celsius" -> what the
// head says of each dimension, by name.
std::map<std::string_view, std::string_view> Dimensions(
    const std::vector<std::string_view>& lines) {
    std::map<std::string_view, std::string_view> dims;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!TrimBlanks(lines[i]).starts_with("Available Dimensions")) continue;
        for (std::size_t k = i + 1; k < lines.size() && !IsBlankLine(lines[k]); ++k) {
            const std::string_view line = TrimBlanks(lines[k]);
            if (line.starts_with("Available")) break;
            const auto comma = line.find(',');
            if (comma == std::string_view::npos) break;
            dims[TrimBlanks(line.substr(0, comma))] = line.substr(comma + 1);
        }
        break;
    }
    return dims;
}

// The block of the property named name: a line holding the name alone,
// followed by its axes line, whose first axis is one of the file's dimensions
// (when the head lists them), and its rows. The head's list of properties
// names them too, with no axes or rows after them: the first block that holds
// rows is the one, else the first that looks like one (to say it is empty).
std::optional<PropertyBlock> FindBlock(const std::vector<std::string_view>& lines,
                                       std::string_view name,
                                       const std::map<std::string_view, std::string_view>& dims) {
    std::optional<PropertyBlock> empty;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = Fields(lines[i]);
        if (fields.size() != 1 || fields.front() != name) continue;
        const std::size_t axesLine = NextNonBlank(lines, i + 1);
        if (axesLine >= lines.size()) continue;
        const auto axes = Fields(lines[axesLine]);
        if (axes.empty() || axes.size() > 2 || ParseNumber(axes.front(), DecimalMark::Period))
            continue;
        if (axes.front() == "Data:" || axes.front().starts_with("Available")) continue;
        if (!dims.empty() && !dims.contains(axes.front())) continue;
        PropertyBlock block;
        block.first = axes.front();
        if (axes.size() == 2) block.second = axes[1];
        std::size_t r = axesLine + 1;
        if (r < lines.size() && !NumericRow(lines[r], Separator::Comma)) {
            // The row of the second dimension's values: a first field that is
            // empty or a name ("WL"), then numbers.
            const auto values = Fields(lines[r]);
            if (!values.empty() && !ParseNumber(values.front(), DecimalMark::Period)) {
                for (std::size_t k = 1; k < values.size(); ++k) {
                    const auto v = ParseNumber(values[k], DecimalMark::Period);
                    if (!v)
                        throw FormatError("line " + std::to_string(r + 1) + " of the \"" +
                                          std::string(name) +
                                          "\" block does not hold the values of " +
                                          std::string(block.second.empty() ? "the second dimension"
                                                                           : block.second));
                    block.seriesValues.push_back(*v);
                }
                ++r;
            }
        }
        block.rows = ReadRowBlock(lines, r, Separator::Comma);
        if (!block.rows.rows.empty()) return block;
        if (!empty) empty = std::move(block);
    }
    return empty;
}

}  // namespace

bool LooksLikeChirascanCsv(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 256));
    return !lines.empty() && FirstField(lines.front()) == "ProDataCSV";
}

ParsedSpectra ReadChirascanCsv(std::string_view text) {
    const auto lines = SplitLines(text);
    FileStatements statements;
    for (std::string_view line : lines) {
        line = TrimBlanks(line);
        if (FirstField(line) == "Data:") break;
        if (!line.starts_with('#')) continue;
        // A spreadsheet pads the remark with commas.
        line = line.substr(1);
        while (!line.empty() && line.back() == ',')
            line = TrimBlanks(line.substr(0, line.size() - 1));
        if (auto kv = SplitKeyValue(line)) statements.read(kv->key, kv->value);
    }

    const auto dims = Dimensions(lines);
    const auto cd = FindBlock(lines, "CircularDichroism", dims);
    if (!cd) throw FormatError("the file has no \"CircularDichroism\" data block");
    if (!ContainsNoCase(cd->first, "wavelength"))
        throw NotASpectrum(
            "its CircularDichroism data run against " + std::string(cd->first) + ", not wavelength",
            cd->first);
    if (cd->rows.rows.empty()) throw FormatError("the \"CircularDichroism\" block holds no data");
    const std::size_t columns = cd->rows.rows.front().size();
    if (columns < 2) throw FormatError("the \"CircularDichroism\" block holds no CD values");

    ParsedSpectra parsed;
    parsed.repeats = cd->second.empty() || ContainsNoCase(cd->second, "repeat");
    std::string quantity(cd->second);
    if (const auto d = dims.find(cd->second); d != dims.end())
        quantity += " " + std::string(d->second);
    for (std::size_t c = 1; c < columns; ++c) {
        std::string label;
        if (!parsed.repeats)
            label = c - 1 < cd->seriesValues.size()
                        ? SeriesLabel(quantity, cd->seriesValues[c - 1])
                        : std::string(cd->second) + " " + std::to_string(c);
        parsed.curves.push_back(ColumnCurve(cd->rows, c, std::move(label)));
    }
    // The HV block's columns follow the CD block's, wavelength for wavelength.
    if (const auto hv = FindBlock(lines, "HV", dims); hv && !hv->rows.rows.empty()) {
        for (std::size_t c = 1; c < columns && c < hv->rows.rows.front().size(); ++c) {
            Curve volts = ColumnCurve(hv->rows, c);
            if (volts.wavelengths == parsed.curves[c - 1].wavelengths)
                parsed.curves[c - 1].highVoltage = std::move(volts.values);
        }
    }
    parsed.unit = CdUnit::Millidegrees;
    parsed.sample = statements.sample;
    return parsed;
}

}  // namespace ellipton
