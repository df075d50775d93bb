// Jasco Spectra Manager text export, tab-separated or comma-separated (the
// comma export pads every line with commas). The header names the unit of
// the x axis (XUNITS) and of each data column (YUNITS, Y2UNITS, ...); the CD
// column is the one whose unit is a CD unit, the HT column is the spectrum's
// high voltage, absorbance is left. A series (temperature or titration ramp)
// follows XYDATA as one "Channel n" block per data column, each with the
// series values in its first row.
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
    Separator sep = Separator::Tab;
    std::string_view xUnits;
    std::vector<std::string_view> columnUnits;  // YUNITS, Y2UNITS, ... in order
    std::string_view seriesQuantity;
    std::size_t dataStart = 0;  // the line after XYDATA
};

// The header's key and value: "KEY<tab>value" or "KEY,value,,,,".
std::optional<KeyValue> HeaderField(std::string_view line) {
    const auto tab = line.find('\t');
    const auto comma = line.find(',');
    const auto at = tab != std::string_view::npos ? tab : comma;
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = line.substr(at + 1);
    if (at == comma) {
        const auto fields = SplitFields(value, Separator::Comma);
        value = fields.empty() ? std::string_view() : fields.front();
    }
    return KeyValue{TrimBlanks(line.substr(0, at)), TrimBlanks(value)};
}

std::string_view FirstField(std::string_view line, Separator sep) {
    const auto fields = SplitFields(line, sep);
    return fields.empty() ? std::string_view() : fields.front();
}

std::size_t XyDataLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kHeaderLines; ++i) {
        const std::string_view t = TrimBlanks(lines[i]);
        if (t == "XYDATA" || FirstField(t, Separator::Comma) == "XYDATA" ||
            FirstField(t, Separator::Tab) == "XYDATA")
            return i;
    }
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
    h.sep = lines[xyData].find('\t') == std::string_view::npos &&
                    (xyData == 0 || lines[0].find('\t') == std::string_view::npos)
                ? Separator::Comma
                : Separator::Tab;
    for (std::size_t i = 0; i < xyData; ++i) {
        const auto kv = HeaderField(lines[i]);
        if (!kv) continue;
        if (const std::size_t col = YColumn(kv->key)) {
            if (h.columnUnits.size() < col) h.columnUnits.resize(col);
            h.columnUnits[col - 1] = kv->value;
        } else if (kv->key == "XUNITS") {
            h.xUnits = kv->value;
        } else if (kv->key != "TITLE" && kv->key != "COMMENT" &&
                   ContainsNoCase(kv->value, "temp")) {
            h.seriesQuantity = kv->value;
        }
    }
    h.dataStart = xyData + 1;
    return h;
}

bool IsCdColumn(std::string_view units) {
    return !NamesHighVoltage(units) && !ContainsNoCase(units, "ABS") &&
           RecogniseCdUnit(units).has_value();
}

bool IsChannelLine(std::string_view line, Separator sep) {
    return FirstField(line, sep).starts_with("Channel");
}

// One "Channel n" block: its series values and its rows.
struct ChannelBlock {
    std::vector<double> seriesValues;
    RowBlock rows;
};

ChannelBlock ReadChannel(const std::vector<std::string_view>& lines, std::size_t channelLine,
                         Separator sep) {
    const std::string name(FirstField(lines[channelLine], sep));
    if (channelLine + 1 >= lines.size())
        throw FormatError("the series block \"" + name + "\" has no series values");
    ChannelBlock block;
    const auto seriesFields = SplitFields(lines[channelLine + 1], sep);
    for (std::size_t k = 1; k < seriesFields.size(); ++k) {
        if (seriesFields[k].empty()) continue;
        const auto v = ParseNumber(seriesFields[k], DecimalMarkFor(sep));
        if (!v)
            throw FormatError("line " + std::to_string(channelLine + 2) +
                              " does not hold the series values of \"" + name + "\"");
        block.seriesValues.push_back(*v);
    }
    if (block.seriesValues.empty())
        throw FormatError("the series block \"" + name + "\" has no series values");
    block.rows = ReadRowBlock(lines, channelLine + 2, sep);
    if (block.rows.rows.empty())
        throw FormatError("the series block \"" + name + "\" holds no data");
    return block;
}

ParsedSpectra ReadSeries(const std::vector<std::string_view>& lines, std::size_t firstChannel,
                         const JascoHeader& h) {
    // Channel n holds the data of the n-th unit of the header.
    std::vector<ChannelBlock> channels;
    for (std::size_t i = firstChannel; i < lines.size();) {
        if (IsBlankLine(lines[i])) {
            ++i;
            continue;
        }
        if (!IsChannelLine(lines[i], h.sep)) break;
        channels.push_back(ReadChannel(lines, i, h.sep));
        i = channels.back().rows.next;
    }
    std::size_t cd = 0;
    for (std::size_t c = 0; c < channels.size() && c < h.columnUnits.size(); ++c)
        if (IsCdColumn(h.columnUnits[c])) {
            cd = c;
            break;
        }
    const ChannelBlock& cdBlock = channels[cd];
    ParsedSpectra parsed;
    for (std::size_t k = 0; k < cdBlock.seriesValues.size(); ++k)
        parsed.curves.push_back(ColumnCurve(
            cdBlock.rows, k + 1, SeriesLabel(h.seriesQuantity, cdBlock.seriesValues[k])));
    if (cd < h.columnUnits.size()) parsed.unit = RecogniseCdUnit(h.columnUnits[cd]);
    for (std::size_t c = 0; c < channels.size() && c < h.columnUnits.size(); ++c) {
        if (c == cd || !NamesHighVoltage(h.columnUnits[c])) continue;
        for (std::size_t k = 0; k < parsed.curves.size(); ++k) {
            Curve volts = ColumnCurve(channels[c].rows, k + 1);
            if (volts.wavelengths == parsed.curves[k].wavelengths)
                parsed.curves[k].highVoltage = std::move(volts.values);
        }
        break;
    }
    return parsed;
}

}  // namespace

bool LooksLikeJascoText(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    const std::size_t xyData = XyDataLine(lines);
    if (xyData == lines.size()) return false;
    for (std::size_t i = 0; i < xyData; ++i) {
        const auto kv = HeaderField(lines[i]);
        if (kv && (kv->key == "XUNITS" || kv->key == "YUNITS")) return true;
    }
    return false;
}

ParsedSpectra ReadJascoText(std::string_view text) {
    const auto lines = SplitLines(text);
    const std::size_t xyData = XyDataLine(lines);
    if (xyData == lines.size()) throw FormatError("the XYDATA line is missing");
    const JascoHeader h = ReadHeader(lines, xyData);
    if (!h.xUnits.empty() && !ContainsNoCase(h.xUnits, "nanomet") &&
        !ContainsNoCase(h.xUnits, "nm") && !ContainsNoCase(h.xUnits, "wavelength"))
        throw NotASpectrum("its x axis is " + std::string(h.xUnits) + ", not wavelength", h.xUnits);

    std::size_t start = h.dataStart;
    while (start < lines.size() && IsBlankLine(lines[start])) ++start;
    if (start < lines.size() && IsChannelLine(lines[start], h.sep))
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
