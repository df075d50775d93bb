#include "workbench/spectra/formats/commented_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

bool IsComment(std::string_view line, char mark) {
    line = TrimBlanks(line);
    return !line.empty() && line.front() == mark;
}

std::string_view WithoutMark(std::string_view line) {
    line = TrimBlanks(line);
    return TrimBlanks(line.substr(1));
}

// The first line from i on that is not blank; lines.size() when none is.
std::size_t NextFilledLine(const std::vector<std::string_view>& lines, std::size_t i) {
    while (i < lines.size() && IsBlankLine(lines[i])) ++i;
    return i;
}

bool HoldsNoNumber(const std::vector<std::string_view>& fields) {
    return std::none_of(fields.begin(), fields.end(),
                        [](std::string_view f) { return ParseNumber(f).has_value(); });
}

}  // namespace

bool IsStatementAt(const std::vector<std::string_view>& lines, std::size_t i) {
    const std::string_view line = TrimBlanks(lines[i]);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || NumericRow(line)) return false;
    const std::string_view key = line.substr(0, colon);
    if (key.find_first_of(",;\t") != std::string_view::npos ||
        std::none_of(key.begin(), key.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
        return false;
    const std::size_t next = NextFilledLine(lines, i + 1);
    return next < lines.size() && !NumericRow(lines[next]);
}

bool UnitsRowUnder(std::string_view names, std::string_view line) {
    const Separator separator = DetectSeparator(names);
    if (DetectSeparator(line) != separator) return false;
    const auto fields = SplitFields(line, separator);
    return fields.size() >= 2 && fields.size() == SplitFields(names, separator).size() &&
           HoldsNoNumber(fields);
}

bool TitleAbove(std::string_view line, std::string_view names) {
    const Separator separator = DetectSeparator(names);
    return separator != Separator::Blanks && DetectSeparator(line) == Separator::Blanks &&
           !TrimBlanks(line).empty() && !NumericRow(line) && !NumericRow(names);
}

std::size_t HeadStart(const std::vector<std::string_view>& lines, char mark, bool statements) {
    std::size_t i = 0;
    while (i < lines.size() && (IsBlankLine(lines[i]) || IsComment(lines[i], mark) ||
                                (statements && IsStatementAt(lines, i))))
        ++i;
    return i;
}

std::size_t NamesRow(const std::vector<std::string_view>& lines, std::size_t i) {
    const std::size_t next = NextFilledLine(lines, i + 1);
    return next < lines.size() && TitleAbove(lines[i], lines[next]) ? next : i;
}

std::optional<std::vector<double>> SeriesValuesRow(std::string_view line) {
    auto fields = SplitFields(line, DetectSeparator(line));
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (fields.size() < 2 || ParseNumber(fields.front())) return std::nullopt;
    std::vector<double> values;
    for (std::size_t k = 1; k < fields.size(); ++k) {
        const auto v = ParseNumber(fields[k], DecimalMarkFor(DetectSeparator(line)));
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

namespace {

// Names of quantities that are signals beside the CD, never a spectrum.
bool NamesOtherSignal(std::string_view name) {
    for (std::string_view w : {"abs", "temp", "time", "error", "std", "noise", "volt", "current",
                               "bias", "motor", "comp"})
        if (ContainsNoCase(name, w)) return true;
    return NamesHighVoltage(name);
}

}  // namespace

CommentedTable ReadCommentedTable(std::string_view text, char mark, ColumnNames names) {
    const auto lines = SplitLines(text);
    CommentedTable table;
    std::size_t i = HeadStart(lines, mark, names == ColumnNames::HeaderRow);
    for (std::size_t k = 0; k < i; ++k) {
        if (IsComment(lines[k], mark))
            table.comments.push_back(WithoutMark(lines[k]));
        else if (!IsBlankLine(lines[k]))
            table.comments.push_back(TrimBlanks(lines[k]));  // a statement
    }
    if (names == ColumnNames::LastComment && !table.comments.empty())
        table.columnNames = SplitFields(table.comments.back(), Separator::Blanks);
    if (i < lines.size() && !NumericRow(lines[i])) {
        if (names != ColumnNames::HeaderRow)
            throw FormatError("line " + std::to_string(i + 1) + " is not a row of numbers");
        if (const std::size_t namesAt = NamesRow(lines, i); namesAt != i) {
            table.comments.push_back(TrimBlanks(lines[i]));  // the title
            i = namesAt;
        }
        const std::string_view namesLine = lines[i];
        table.columnNames = SplitFields(lines[i], DetectSeparator(lines[i]));
        ++i;
        // A wavelength x series table names the series values on the next
        // line; other tables may give the columns' units there ("nm,mdeg").
        if (i < lines.size() && !NumericRow(lines[i])) {
            const auto fields = SplitFields(lines[i], DetectSeparator(lines[i]));
            if (auto values = SeriesValuesRow(lines[i])) {
                table.seriesValues = std::move(*values);
                ++i;
            } else if (HoldsNoNumber(fields)) {
                table.columnUnits = fields;
                ++i;
                // A plotting program's row of column comments ("lysozyme,lysozyme").
                if (i < lines.size() && UnitsRowUnder(namesLine, lines[i])) ++i;
            }
        }
    }
    table.block = ReadRowBlock(lines, i);
    if (table.block.rows.empty()) throw FormatError("the file holds no rows of numbers");
    for (std::size_t k = table.block.next; k < lines.size(); ++k)
        if (!IsBlankLine(lines[k]) && !IsComment(lines[k], mark))
            throw FormatError("line " + std::to_string(k + 1) + " is not a row of numbers");
    return table;
}

ParsedSpectra SpectrumOfTable(const CommentedTable& table, TableSpectra spectra) {
    const auto name = [&](std::size_t c) {
        return c < table.columnNames.size() ? table.columnNames[c] : std::string_view();
    };
    const auto unit = [&](std::size_t c) {
        return c < table.columnUnits.size() ? table.columnUnits[c] : std::string_view();
    };
    const auto namesCdUnit = [&](std::size_t c) {
        return (RecogniseCdUnit(name(c)) || RecogniseCdUnit(unit(c))) &&
               !NamesHighVoltage(name(c)) && !NamesHighVoltage(unit(c));
    };
    const auto namesHighVoltage = [&](std::size_t c) {
        return NamesHighVoltage(name(c)) || NamesHighVoltage(unit(c));
    };
    // The x axis must be a wavelength: a melt or a titration is no spectrum.
    if (!name(0).empty() && !NamesWavelength(name(0)) && NamesOtherQuantity(name(0)))
        throw NotASpectrum("its first column is " + std::string(name(0)) + ", not wavelength",
                           name(0));
    const RowBlock& block = table.block;
    if (block.rows.size() >= 2 &&
        std::all_of(block.rows.begin(), block.rows.end(),
                    [&](const std::vector<double>& row) { return row[0] == block.rows[0][0]; }))
        throw NotASpectrum("every row is at " + CompactNumber(block.rows[0][0]) + " nm", {});

    const std::size_t columns = block.rows.front().size();
    if (columns < 2)
        throw FormatError("the table has one column: a wavelength and a value are needed");
    FileStatements statements;
    for (std::string_view c : table.comments)
        if (auto kv = SplitKeyValue(c)) statements.read(kv->key, kv->value);

    // The spectra: the CD column of an instrument table; every value column of
    // a table of several spectra.
    std::vector<std::size_t> cd;
    for (std::size_t c = 1; c < columns; ++c)
        if (namesCdUnit(c)) {
            cd.push_back(c);
            if (spectra == TableSpectra::FirstCdColumn) break;
        }
    if (spectra == TableSpectra::EveryValueColumn && (cd.empty() || !table.seriesValues.empty())) {
        cd.clear();
        for (std::size_t c = 1; c < columns; ++c)
            // A clock column is no spectrum either.
            if (std::isfinite(block.rows.front()[c]) &&
                (!table.seriesValues.empty() ||
                 (!NamesOtherSignal(name(c)) && !namesHighVoltage(c))))
                cd.push_back(c);
    }
    if (cd.empty()) cd.push_back(1);

    ParsedSpectra parsed;
    const auto label = [&](std::size_t c) -> std::string {
        if (cd.size() == 1) return {};
        if (c - 1 < table.seriesValues.size())
            return SeriesLabel(name(1).empty() ? std::string_view() : name(1),
                               table.seriesValues[c - 1]);
        std::string n(name(c));
        const bool unique = !n.empty() && std::count(table.columnNames.begin(),
                                                     table.columnNames.end(), name(c)) == 1;
        return unique ? n : (n.empty() ? "column " : n + " column ") + std::to_string(c + 1);
    };
    for (std::size_t c : cd) parsed.curves.push_back(ColumnCurve(block, c, label(c)));
    if (parsed.curves.size() == 1)
        for (std::size_t c = 1; c < columns; ++c)
            if (c != cd.front() && namesHighVoltage(c)) {
                parsed.curves.front().highVoltage = ColumnCurve(block, c).values;
                break;
            }
    // The unit the comments state, else the one every CD column's name or
    // unit row states alike.
    const auto statedUnit = [&](std::size_t c) {
        const auto u = RecogniseCdUnit(unit(c));
        return u ? u : RecogniseCdUnit(name(c));
    };
    parsed.unit = statements.unit;
    if (!parsed.unit) {
        parsed.unit = statedUnit(cd.front());
        for (std::size_t c : cd)
            if (statedUnit(c) != parsed.unit) parsed.unit.reset();
    }
    parsed.sample = statements.sample;
    return parsed;
}

}  // namespace ellipton
