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
    std::string_view first, second, third;  // the first three other lines
    bool anyComment = false;
};

// statements: whether statement lines above the names count as comments.
TableStart FindStart(std::string_view text, char mark, bool statements) {
    TableStart start;
    for (std::string_view line : SplitLines(text.substr(0, 16384))) {
        const std::string_view t = TrimBlanks(line);
        if (t.empty()) continue;
        if ((t.front() == mark || (statements && IsStatementLine(t))) && start.first.empty()) {
            start.lastComment = t.substr(1);
            start.anyComment = true;
        } else if (start.first.empty()) {
            start.first = t;
        } else if (t.front() != mark) {
            if (start.second.empty()) {
                start.second = t;
            } else {
                start.third = t;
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

// "nm,mdeg,V" under "Wavelength,CD,HT": as many fields as the names, in the
// same separator, none of them a number.
bool UnitsRowUnder(std::string_view names, std::string_view line) {
    const Separator separator = DetectSeparator(names);
    if (DetectSeparator(line) != separator) return false;
    const auto fields = SplitFields(line, separator);
    return fields.size() >= 2 && fields.size() == SplitFields(names, separator).size() &&
           std::none_of(fields.begin(), fields.end(),
                        [](std::string_view f) { return ParseNumber(f).has_value(); });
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
    // Rows of numbers, under a row of names, and under its row of series
    // values (a wavelength x series table) or of units too.
    return RowOfAtLeastTwo(s.first) || (!s.second.empty() && RowOfAtLeastTwo(s.second)) ||
           (!s.third.empty() && (SeriesValuesRow(s.second) || UnitsRowUnder(s.first, s.second)) &&
            RowOfAtLeastTwo(s.third));
}

ParsedSpectra ReadPlainTable(std::string_view text) {
    return SpectrumOfTable(ReadCommentedTable(text, '#', ColumnNames::HeaderRow),
                           TableSpectra::EveryValueColumn);
}

}  // namespace ellipton
