// Protein Circular Dichroism Data Bank files. The entry file (.pcd) states its
// processed-data unit and sample in "key<blanks>value" lines; its DATA table
// names its columns ("1. Wavelength. 2. Final. ..."), and the tables after it
// (CALIBRATION, ...) are not the spectrum. The generic file (.gen) has a
// key<tab>value head and rows whose first value is the final spectrum in
// delta-epsilon.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"

namespace ellipton {

namespace {

bool IsDataTableLine(std::string_view line) {
    line = TrimBlanks(line);
    return line == "DATA" || line.starts_with("DATA (") || line.starts_with("DATA(");
}

// The names of the DATA table's columns, "DATA (1. Wavelength. 2. Final. 3. HT.
// 4.Smoothed. ...)" -> {"Wavelength", "Final", "HT", "Smoothed", ...}; empty
// when the line does not number them in order from 1.
std::vector<std::string_view> DataColumnNames(std::string_view dataLine) {
    std::vector<std::string_view> names;
    const auto open = dataLine.find('(');
    if (open == std::string_view::npos) return names;
    std::string_view list = dataLine.substr(open + 1);
    if (const auto close = list.rfind(')'); close != std::string_view::npos)
        list = list.substr(0, close);
    // Each name starts after "<k>." and runs to the next "<k+1>.".
    std::size_t k = 1, pos = 0;
    const auto tagAt = [&](std::size_t n, std::size_t from) {
        const std::string tag = std::to_string(n) + ".";
        for (auto at = list.find(tag, from); at != std::string_view::npos;
             at = list.find(tag, at + 1))
            if (at == 0 || !std::isdigit(static_cast<unsigned char>(list[at - 1]))) return at;
        return std::string_view::npos;
    };
    pos = tagAt(1, 0);
    while (pos != std::string_view::npos) {
        const std::size_t start = pos + std::to_string(k).size() + 1;
        const std::size_t next = tagAt(k + 1, start);
        std::string_view name = TrimBlanks(
            list.substr(start, next == std::string_view::npos ? list.npos : next - start));
        while (!name.empty() && name.back() == '.')
            name = TrimBlanks(name.substr(0, name.size() - 1));
        names.push_back(name);
        pos = next;
        ++k;
    }
    return names;
}

// The index of the first column whose name passes the test, or 0.
template <class Test>
std::size_t ColumnNamed(const std::vector<std::string_view>& names, Test test) {
    for (std::size_t c = 1; c < names.size(); ++c)
        if (test(names[c])) return c;
    return 0;
}

// The first line of the head that is a row of numbers.
std::size_t FirstNumericRow(const std::vector<std::string_view>& lines, std::size_t limit) {
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i)
        if (NumericRow(lines[i])) return i;
    return lines.size();
}

}  // namespace

bool LooksLikePcddbEntry(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    if (!lines.empty() && TrimBlanks(lines.front()) == "PCDDB DATA FILE") return true;
    // Entries whose first line differs: the numbered DATA table names its columns.
    return std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
        return IsDataTableLine(line) && DataColumnNames(line).size() >= 2 &&
               ContainsNoCase(DataColumnNames(line).front(), "wavelength");
    });
}

ParsedSpectra ReadPcddbEntry(std::string_view text) {
    const auto lines = SplitLines(text);
    FileStatements statements;
    std::size_t i = 1;
    for (; i < lines.size() && !IsDataTableLine(lines[i]); ++i)
        if (auto kv = SplitKeyValue(TrimBlanks(lines[i]))) statements.read(kv->key, kv->value);
    if (i >= lines.size()) throw FormatError("the DATA table is missing");
    const auto names = DataColumnNames(lines[i]);
    std::size_t finalColumn =
        ColumnNamed(names, [](std::string_view n) { return ContainsNoCase(n, "final"); });
    if (finalColumn == 0) finalColumn = 1;
    const std::size_t htColumn = ColumnNamed(names, &NamesHighVoltage);
    const RowBlock block = ReadRowBlock(lines, i + 1);
    if (block.rows.empty()) throw FormatError("the DATA table holds no rows");

    ParsedSpectra parsed;
    parsed.curves.push_back(ColumnCurve(block, finalColumn));
    if (htColumn != 0) parsed.curves.front().highVoltage = ColumnCurve(block, htColumn).values;
    parsed.unit = statements.unit;
    parsed.sample = statements.sample;
    return parsed;
}

bool LooksLikePcddbGeneric(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    const std::size_t firstRow = FirstNumericRow(lines, 200);
    if (firstRow == 0 || firstRow == lines.size()) return false;
    bool mentionsPcddb = false;
    for (std::size_t i = 0; i < firstRow; ++i) {
        if (IsBlankLine(lines[i])) continue;
        if (lines[i].find('\t') == std::string_view::npos) return false;
        mentionsPcddb = mentionsPcddb || ContainsNoCase(lines[i], "PCDDB");
    }
    return mentionsPcddb;
}

ParsedSpectra ReadPcddbGeneric(std::string_view text) {
    const auto lines = SplitLines(text);
    const std::size_t firstRow = FirstNumericRow(lines, lines.size());
    if (firstRow == lines.size()) throw FormatError("the file holds no rows of numbers");
    FileStatements statements;
    for (std::size_t i = 0; i < firstRow; ++i)
        if (auto kv = SplitKeyValue(TrimBlanks(lines[i]))) statements.read(kv->key, kv->value);
    const RowBlock block = ReadRowBlock(lines, firstRow);

    ParsedSpectra parsed;
    parsed.curves.push_back(ColumnCurve(block, 1));
    parsed.unit = CdUnit::DeltaEpsilon;
    parsed.sample = statements.sample;
    return parsed;
}

}  // namespace ellipton
