// Beamline tables (';' comments, the last one naming the columns with their
// units) and plain CSV, TSV or blank-separated tables ('#' comments, an
// optional row of column names).
#include <algorithm>

#include "workbench/spectra/formats/commented_table.h"
#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

// The first line that is neither blank nor a comment, and the comment before it.
struct TableStart {
    std::string_view lastComment;
    std::string_view first, second, third, fourth;  // the first four other lines
    bool anyComment = false;
};

// statements: whether statement lines above the names count as comments.
TableStart FindStart(std::string_view text, char mark, bool statements) {
    TableStart start;
    const auto lines = SplitLines(text.substr(0, 16384));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view t = TrimBlanks(lines[i]);
        if (t.empty()) continue;
        if ((t.front() == mark || (statements && IsStatementAt(lines, i))) && start.first.empty()) {
            start.lastComment = t.substr(1);
            start.anyComment = true;
        } else if (start.first.empty()) {
            start.first = t;
        } else if (t.front() != mark) {
            if (start.second.empty()) {
                start.second = t;
            } else if (start.third.empty()) {
                start.third = t;
            } else {
                start.fourth = t;
                break;
            }
        }
    }
    return start;
}

bool RowOfAtLeastTwo(std::string_view line) {
    const auto row = NumericRow(line);
    return row && row->size() >= 2;
}

}  // namespace

bool LooksLikeBeamlineTable(std::string_view text) {
    const TableStart s = FindStart(text, ';', false);
    return s.anyComment && NamesWavelength(s.lastComment) && RowOfAtLeastTwo(s.first);
}

ParsedSpectra ReadBeamlineTable(std::string_view text) {
    return SpectrumOfTable(ReadCommentedTable(text, ';', ColumnNames::LastComment),
                           TableSpectra::FirstCdColumn);
}

bool LooksLikePlainTable(std::string_view text) {
    const TableStart s = FindStart(text, '#', true);
    // Rows of numbers, under a row of names (a title above it), and under its
    // row of series values (a wavelength x series table) or of units (and a
    // row of column comments after them).
    const auto underNames = [](std::string_view names, std::string_view next) {
        return SeriesValuesRow(next) || UnitsRowUnder(names, next);
    };
    if (RowOfAtLeastTwo(s.first) || RowOfAtLeastTwo(s.second)) return true;
    if (RowOfAtLeastTwo(s.third))
        return underNames(s.first, s.second) || TitleAbove(s.first, s.second);
    if (!RowOfAtLeastTwo(s.fourth)) return false;
    return (UnitsRowUnder(s.first, s.second) && UnitsRowUnder(s.first, s.third)) ||
           (TitleAbove(s.first, s.second) && underNames(s.second, s.third));
}

ParsedSpectra ReadPlainTable(std::string_view text) {
    return SpectrumOfTable(ReadCommentedTable(text, '#', ColumnNames::HeaderRow),
                           TableSpectra::EveryValueColumn);
}

}  // namespace ellipton
