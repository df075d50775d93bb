#include "workbench/stability/unfolding_curves.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "workbench/spectra/formats/commented_table.h"
#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"
#include "workbench/spectra/formats/unfolding_axis.h"

namespace ellipton {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view WithoutBom(std::string_view text) {
    return text.starts_with(kBom) ? text.substr(kBom.size()) : text;
}

// The unit after the axis name, without brackets, parentheses, slashes and blanks.
std::string UnitWord(std::string_view text) {
    std::string unit;
    for (char c : text)
        if (c != '[' && c != ']' && c != '(' && c != ')' && c != '/' && c != ' ' && c != '\t' &&
            c != '.')
            unit += c;
    return unit;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> spellings) {
    return std::find(spellings.begin(), spellings.end(), word) != spellings.end();
}

// The factor and offset that take the first column to °C or mol/L; a
// FormatError when its unit is not one of these or is left unsaid where the
// values could mean another.
struct AxisScale {
    double factor = 1, offset = 0;
};

AxisScale ScaleOf(const UnfoldingAxisName& axis, std::string_view unitText,
                  const std::vector<double>& values) {
    const std::string unit = UnitWord(unitText);
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const std::string name(axis.name);
    if (axis.kind == Denaturation::Thermal) {
        if (OneOf(unit, {"C", "°C", "ºC", "degC", "degreesC", "Celsius", "oC", "\xE2\x84\x83"}))
            return {};
        if (OneOf(unit, {"K", "Kelvin"})) return {1, -KelvinOffset};
        if (!unit.empty())
            throw FormatError("the temperature's unit \"" + std::string(TrimBlanks(unitText)) +
                              "\" is not °C or K");
        // No unit: a protein melt in °C lies between freezing and boiling
        // water; kelvins would be far above. Anything else is not read.
        if (*lo < -30 || *hi > 130)
            throw FormatError("the temperature column states no unit, and its values (" +
                              CompactNumber(*lo) + " to " + CompactNumber(*hi) +
                              ") are not those of a melt in °C: name it \"Temperature [°C]\" "
                              "or \"Temperature [K]\"");
        return {};
    }
    if (OneOf(unit, {"M", "molL", "mol", "molL-1", "molar"})) return {};
    if (OneOf(unit, {"mM", "mmolL", "millimolar"})) return {1e-3, 0};
    if (!unit.empty())
        throw FormatError("the " + name + " concentration's unit \"" +
                          std::string(TrimBlanks(unitText)) + "\" is not M or mM");
    // No unit: denaturation takes molar concentrations (urea dissolves to about
    // 10 M, guanidinium to about 8 M); larger numbers must be another unit.
    if (*hi > 12)
        throw FormatError("the " + name + " column states no unit, and its values reach " +
                          CompactNumber(*hi) + ": name it \"" + name + " [M]\" or \"" + name +
                          " [mM]\"");
    return {};
}

// The words of a name (runs of letters and digits), in lower case.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words(1);
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// Signals recorded beside the CD (the detector voltage, absorbance, the time,
// an error estimate): never taken for a curve.
bool IsOtherSignal(std::string_view name) {
    for (const std::string& w : Words(name))
        if (OneOf(w, {"ht", "hv", "volt", "voltage", "dynode", "abs", "absorbance", "time", "sd",
                      "std", "stdev", "error", "err"}))
            return true;
    return false;
}

std::optional<double> TemperatureStatement(std::string_view value) {
    const auto v = LeadingNumber(value);
    if (!v) return std::nullopt;
    const std::string_view t = TrimBlanks(value);
    const bool kelvin = (t.ends_with('K') && !t.ends_with("°K")) || t.ends_with("Kelvin");
    return kelvin ? *v - KelvinOffset : *v;
}

void ReadStatement(UnfoldingFile& file, FileStatements& statements, std::string_view key,
                   std::string_view value) {
    key = TrimBlanks(key);
    if (StartsWithNoCase(key, "temperature") && file.kind == Denaturation::Chemical) {
        if (auto t = TemperatureStatement(value)) file.temperatureC = t;
    } else if (StartsWithNoCase(key, "wavelength")) {
        if (auto w = LeadingNumber(value)) file.wavelengthNm = w;
    } else {
        statements.read(key, value);
    }
}

// Jasco: XUNITS Temperature[C], the CD column the one whose unit is a CD unit.
bool IsJascoMelt(std::string_view text) {
    bool xyData = false, temperatureAxis = false;
    for (std::string_view line : SplitLines(text.substr(0, 16384))) {
        if (TrimBlanks(line) == "XYDATA") {
            xyData = true;
            break;
        }
        if (auto kv = SplitKeyValue(line); kv && TrimBlanks(kv->key) == "XUNITS")
            temperatureAxis = StartsWithNoCase(TrimBlanks(kv->value), "Temperature");
    }
    return xyData && temperatureAxis;
}

UnfoldingFile ReadJascoMelt(std::string_view text) {
    const auto lines = SplitLines(text);
    UnfoldingFile file;
    FileStatements statements;
    std::vector<std::string> columnUnits;
    std::string_view xUnits;
    std::size_t i = 0;
    for (; i < lines.size() && TrimBlanks(lines[i]) != "XYDATA"; ++i) {
        const auto tab = lines[i].find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view key = TrimBlanks(lines[i].substr(0, tab));
        const std::string_view value = TrimBlanks(lines[i].substr(tab + 1));
        if (key == "XUNITS") {
            xUnits = value;
        } else if (key.starts_with('Y') && key.ends_with("UNITS")) {
            const std::size_t col = key == "YUNITS" ? 1 : key.size() == 7 ? key[1] - '0' : 0;
            if (col < 1 || col > 9) continue;
            if (columnUnits.size() < col) columnUnits.resize(col);
            columnUnits[col - 1] = std::string(value);
        } else if (key == "WAVELENGTH" || key == "Wavelength") {
            if (auto w = LeadingNumber(value)) file.wavelengthNm = w;
        } else if (key != "TITLE" && key != "COMMENT") {
            statements.read(key, value);
        }
    }
    if (i == lines.size()) throw FormatError("the XYDATA line is missing");
    std::size_t start = i + 1;
    while (start < lines.size() && IsBlankLine(lines[start])) ++start;
    const RowBlock block = ReadRowBlock(lines, start, Separator::Tab);
    if (block.rows.empty()) throw FormatError("no data rows follow XYDATA");

    file.kind = Denaturation::Thermal;
    file.axisName = "Temperature";
    std::size_t cd = 0;
    for (std::size_t c = 0; c < columnUnits.size(); ++c) {
        if (!IsOtherSignal(columnUnits[c]) && RecogniseCdUnit(columnUnits[c])) {
            cd = c + 1;
            break;
        }
    }
    if (cd == 0)
        throw FormatError("no data column states a CD unit (YUNITS " +
                          (columnUnits.empty() ? std::string("missing") : columnUnits.front()) +
                          ")");
    Curve curve = ColumnCurve(block, cd);
    const std::optional<RecognisedAxis> axis = RecogniseUnfoldingAxis(xUnits);
    if (!axis) throw FormatError("the x axis " + std::string(xUnits) + " is not the temperature");
    const AxisScale scale = ScaleOf(*axis->axis, axis->unitText, curve.wavelengths);
    UnfoldingCurve c;
    c.label = file.wavelengthNm ? CompactNumber(*file.wavelengthNm) + " nm" : columnUnits[cd - 1];
    for (double t : curve.wavelengths) c.x.push_back(t * scale.factor + scale.offset);
    c.y = std::move(curve.values);
    file.curves.push_back(std::move(c));
    file.unit = RecogniseCdUnit(columnUnits[cd - 1]);
    file.sample = statements.sample;
    return file;
}

// The names row as the table reader finds it: after comments and statements,
// under a title line when there is one.
bool IsCurveTable(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    const std::size_t start = HeadStart(lines, '#', true);
    if (start == lines.size()) return false;
    const std::string_view names = TrimBlanks(lines[NamesRow(lines, start)]);
    const auto fields = SplitFields(names, DetectSeparator(names));
    return !fields.empty() && RecogniseUnfoldingAxis(fields.front()).has_value();
}

UnfoldingFile ReadCurveTable(std::string_view text) {
    const CommentedTable table = ReadCommentedTable(text, '#', ColumnNames::HeaderRow);
    if (table.columnNames.empty()) throw FormatError("the table has no row of column names");
    const std::optional<RecognisedAxis> axis = RecogniseUnfoldingAxis(table.columnNames.front());
    if (!axis)
        throw FormatError("the first column (\"" + std::string(table.columnNames.front()) +
                          "\") is not the temperature or a denaturant");
    UnfoldingFile file;
    file.kind = axis->axis->kind;
    file.axisName = std::string(axis->axis->name);
    FileStatements statements;
    for (std::string_view comment : table.comments)
        if (auto kv = SplitKeyValue(comment)) ReadStatement(file, statements, kv->key, kv->value);
    file.sample = statements.sample;
    file.unit = statements.unit;

    const std::size_t columns = table.block.rows.front().size();
    if (columns < 2) throw FormatError("the table has no signal column beside the first");
    std::vector<double> axisValues;
    for (const auto& row : table.block.rows) axisValues.push_back(row.front());
    const AxisScale scale = ScaleOf(*axis->axis, axis->unitText, axisValues);
    for (std::size_t col = 1; col < columns; ++col) {
        const std::string name = col < table.columnNames.size()
                                     ? std::string(table.columnNames[col])
                                     : "column " + std::to_string(col + 1);
        if (IsOtherSignal(name)) {
            file.notes.push_back("column \"" + name + "\" is not a CD signal: left out");
            continue;
        }
        if (!file.unit) file.unit = RecogniseCdUnit(name);
        Curve curve = ColumnCurve(table.block, col);
        UnfoldingCurve c;
        c.label = name;
        for (double v : curve.wavelengths) c.x.push_back(v * scale.factor + scale.offset);
        c.y = std::move(curve.values);
        file.curves.push_back(std::move(c));
    }
    if (file.curves.empty()) throw FormatError("the table has no CD signal column");
    return file;
}

}  // namespace

std::optional<UnfoldingAxis> ReadUnfoldingAxis(std::string_view name, std::vector<double>& values) {
    const std::optional<RecognisedAxis> axis = RecogniseUnfoldingAxis(name);
    if (!axis) return std::nullopt;
    if (!values.empty()) {
        const AxisScale scale = ScaleOf(*axis->axis, axis->unitText, values);
        for (double& v : values) v = v * scale.factor + scale.offset;
    }
    return UnfoldingAxis{axis->axis->kind, std::string(axis->axis->name)};
}

bool LooksLikeUnfoldingCurves(std::string_view text) {
    text = WithoutBom(text);
    return IsJascoMelt(text) || IsCurveTable(text);
}

UnfoldingFile ReadUnfoldingCurves(std::string_view text) {
    text = WithoutBom(text);
    if (IsJascoMelt(text)) return ReadJascoMelt(text);
    if (IsCurveTable(text)) return ReadCurveTable(text);
    throw FormatError(
        std::string("the file is neither a Jasco melt (XUNITS Temperature) nor a table whose "
                    "first column is ") +
        UnfoldingAxisNames);
}

}  // namespace ellipton
