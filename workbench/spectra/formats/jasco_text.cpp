// Jasco Spectra Manager text export. The header names the unit of each data
// column (YUNITS, Y2UNITS, ...); the CD column is the one whose unit is a CD
// unit, the HT column is the spectrum's high voltage, absorbance is left. A series (temperature or
// titration ramp) follows XYDATA as "Channel 1" with the series values in its first row.
#include <string>
#include <vector>

#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"

namespace ellipton {

namespace {

// Lines searched for the XYDATA marker; Spectra Manager writes about twenty.
constexpr std::size_t kHeaderLines = 200;

struct JascoHeader {
    std::vector<std::string_view> columnUnits;  // YUNITS, Y2UNITS, ... in order
    std::string_view seriesQuantity;
    std::size_t dataStart = 0;  // the line after XYDATA
};

bool IsMarker(std::string_view line, std::string_view marker) {
    return TrimBlanks(line) == marker;
}

std::size_t XyDataLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kHeaderLines; ++i)
        if (IsMarker(lines[i], "XYDATA")) return i;
    return lines.size();
}

// "Y2UNITS" -> 2, "YUNITS" -> 1, anything else 0.
std::size_t YColumn(std::string_view key) {
    if (key == "YUNITS") return 1;
    if (key.size() == 7 && key[0] == 'Y' && key[1] >= '2' && key[1] <= '9' &&
        key.substr(2) == "UNITS")
        return static_cast<std::size_t>(key[1] - '0');
    return 0;
}

JascoHeader ReadHeader(const std::vector<std::string_view>& lines, std::size_t xyData) {
    JascoHeader h;
    for (std::size_t i = 0; i < xyData; ++i) {
        const auto tab = lines[i].find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view key = TrimBlanks(lines[i].substr(0, tab));
        const std::string_view value = TrimBlanks(lines[i].substr(tab + 1));
        if (const std::size_t col = YColumn(key)) {
            if (h.columnUnits.size() < col) h.columnUnits.resize(col);
            h.columnUnits[col - 1] = value;
        } else if (key != "TITLE" && key != "COMMENT" && ContainsNoCase(value, "temp")) {
            h.seriesQuantity = value;
        }
    }
    h.dataStart = xyData + 1;
    return h;
}

bool IsCdColumn(std::string_view units) {
    return !ContainsNoCase(units, "HT") && !ContainsNoCase(units, "ABS") &&
           RecogniseCdUnit(units).has_value();
}

ParsedSpectra ReadSeries(const std::vector<std::string_view>& lines, std::size_t channelLine,
                         const JascoHeader& h) {
    if (channelLine + 1 >= lines.size())
        throw FormatError("the series block \"Channel 1\" has no series values");
    const auto seriesFields = SplitFields(lines[channelLine + 1], Separator::Tab);
    std::vector<double> seriesValues;
    for (std::size_t k = 1; k < seriesFields.size(); ++k) {
        if (seriesFields[k].empty()) continue;
        const auto v = ParseNumber(seriesFields[k]);
        if (!v)
            throw FormatError("line " + std::to_string(channelLine + 2) +
                              " does not hold the series values of \"Channel 1\"");
        seriesValues.push_back(*v);
    }
    if (seriesValues.empty())
        throw FormatError("the series block \"Channel 1\" has no series values");

    const RowBlock block = ReadRowBlock(lines, channelLine + 2, Separator::Tab);
    if (block.rows.empty()) throw FormatError("the series block \"Channel 1\" holds no data");
    ParsedSpectra parsed;
    for (std::size_t k = 0; k < seriesValues.size(); ++k)
        parsed.curves.push_back(
            ColumnCurve(block, k + 1, SeriesLabel(h.seriesQuantity, seriesValues[k])));
    if (!h.columnUnits.empty()) parsed.unit = RecogniseCdUnit(h.columnUnits.front());
    return parsed;
}

}  // namespace

bool LooksLikeJascoText(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    const std::size_t xyData = XyDataLine(lines);
    if (xyData == lines.size()) return false;
    for (std::size_t i = 0; i < xyData; ++i)
        if (lines[i].starts_with("XUNITS\t") || lines[i].starts_with("YUNITS\t")) return true;
    return false;
}

ParsedSpectra ReadJascoText(std::string_view text) {
    const auto lines = SplitLines(text);
    const std::size_t xyData = XyDataLine(lines);
    if (xyData == lines.size()) throw FormatError("the XYDATA line is missing");
    const JascoHeader h = ReadHeader(lines, xyData);

    std::size_t start = h.dataStart;
    while (start < lines.size() && IsBlankLine(lines[start])) ++start;
    if (start < lines.size() && TrimBlanks(lines[start]).starts_with("Channel"))
        return ReadSeries(lines, start, h);

    const RowBlock block = ReadRowBlock(lines, start);
    if (block.rows.empty()) throw FormatError("no data rows follow XYDATA");
    const std::size_t columns = block.rows.front().size();
    if (columns < 2) throw FormatError("the data rows hold wavelengths but no CD values");

    std::size_t cdColumn = 1;
    for (std::size_t c = 1; c < columns && c <= h.columnUnits.size(); ++c) {
        if (IsCdColumn(h.columnUnits[c - 1])) {
            cdColumn = c;
            break;
        }
    }
    ParsedSpectra parsed;
    parsed.curves.push_back(ColumnCurve(block, cdColumn));
    if (cdColumn <= h.columnUnits.size())
        parsed.unit = RecogniseCdUnit(h.columnUnits[cdColumn - 1]);
    for (std::size_t c = 1; c < columns && c <= h.columnUnits.size(); ++c) {
        if (c != cdColumn && NamesHighVoltage(h.columnUnits[c - 1])) {
            parsed.curves.front().highVoltage = ColumnCurve(block, c).values;
            break;
        }
    }
    return parsed;
}

}  // namespace ellipton
