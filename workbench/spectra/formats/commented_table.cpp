#include "workbench/spectra/formats/commented_table.h"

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

}  // namespace

CommentedTable ReadCommentedTable(std::string_view text, char mark, ColumnNames names) {
    const auto lines = SplitLines(text);
    CommentedTable table;
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (IsComment(lines[i], mark))
            table.comments.push_back(WithoutMark(lines[i]));
        else if (!IsBlankLine(lines[i]))
            break;
    }
    if (names == ColumnNames::LastComment && !table.comments.empty())
        table.columnNames = SplitFields(table.comments.back(), Separator::Blanks);
    if (i < lines.size() && !NumericRow(lines[i])) {
        if (names != ColumnNames::HeaderRow)
            throw FormatError("line " + std::to_string(i + 1) + " is not a row of numbers");
        table.columnNames = SplitFields(lines[i], DetectSeparator(lines[i]));
        ++i;
    }
    table.block = ReadRowBlock(lines, i);
    if (table.block.rows.empty()) throw FormatError("the file holds no rows of numbers");
    for (std::size_t k = table.block.next; k < lines.size(); ++k)
        if (!IsBlankLine(lines[k]) && !IsComment(lines[k], mark))
            throw FormatError("line " + std::to_string(k + 1) + " is not a row of numbers");
    return table;
}

ParsedSpectra SpectrumOfTable(const CommentedTable& table) {
    const std::size_t columns = table.block.rows.front().size();
    if (columns < 2)
        throw FormatError("the table has one column: a wavelength and a value are needed");
    FileStatements statements;
    for (std::string_view c : table.comments)
        if (auto kv = SplitKeyValue(c)) statements.read(kv->key, kv->value);

    const auto name = [&](std::size_t c) {
        return c < table.columnNames.size() ? table.columnNames[c] : std::string_view();
    };
    std::size_t cd = 1;
    for (std::size_t c = 1; c < columns; ++c) {
        if (RecogniseCdUnit(name(c)) && !NamesHighVoltage(name(c))) {
            cd = c;
            break;
        }
    }
    ParsedSpectra parsed;
    parsed.curves.push_back(ColumnCurve(table.block, cd));
    for (std::size_t c = 1; c < columns; ++c) {
        if (c != cd && NamesHighVoltage(name(c))) {
            parsed.curves.front().highVoltage = ColumnCurve(table.block, c).values;
            break;
        }
    }
    parsed.unit = statements.unit;
    if (!parsed.unit && cd < table.columnNames.size())
        parsed.unit = RecogniseCdUnit(table.columnNames[cd]);
    parsed.sample = statements.sample;
    return parsed;
}

}  // namespace ellipton
