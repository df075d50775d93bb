// A table of numbers under comment lines, as beamlines and spreadsheet exports
// write it: the comments (without their mark), the column names, the rows.
#pragma once

#include <string_view>
#include <vector>

#include "workbench/spectra/formats/data_rows.h"

namespace ellipton {

struct CommentedTable {
    std::vector<std::string_view> comments;
    std::vector<std::string_view> columnNames;  // empty when the file names none
    // A wavelength x series table's second line ("WL,24.2,26.6"): the series
    // value of each value column; empty in other tables.
    std::vector<double> seriesValues;
    // A row of units under the names ("nm,mdeg,V"); empty when there is none.
    std::vector<std::string_view> columnUnits;
    RowBlock block;
};

enum class ColumnNames {
    HeaderRow,    // an optional row of names above the numbers ("wl","signal")
    LastComment,  // the last comment line above the numbers (";Lambda  CD/mdeg")
};

// "Sample: lysozyme", "Path length: 0.1 cm": line i is a statement a
// spreadsheet or a program writes above a table's names, unmarked. The colon
// follows a word and comes before any comma, semicolon or tab; the line is no
// row of numbers, and the next line that is not blank is none either: the line
// right above the numbers names them ("Wavelength: nm, CD: mdeg").
bool IsStatementAt(const std::vector<std::string_view>& lines, std::size_t i);

// "nm,mdeg,V" under "Wavelength,CD,HT": as many fields as the names, in the
// same separator, none of them a number (plotting programs add a third such
// row, of comments).
bool UnitsRowUnder(std::string_view names, std::string_view line);

// "Lysozyme 0.2 mg/ml" above "Wavelength (nm),CD (mdeg)": a line of text that
// holds none of the separator the names below it use (comma, semicolon, tab).
bool TitleAbove(std::string_view line, std::string_view names);

// Where a table's head begins: past blank lines, comment lines (starting with
// mark) and, when statements is set, statement lines; lines.size() when none.
std::size_t HeadStart(const std::vector<std::string_view>& lines, char mark, bool statements);
// The names row of a head that begins at line i: i, or the next line that is
// not blank when line i is a title above it.
std::size_t NamesRow(const std::vector<std::string_view>& lines, std::size_t i);

// Reads comment lines (starting with mark) and blank lines, the column names,
// then the rows; only comments and blank lines may follow the rows. Above a
// header row, statement lines and a title line are read as comments too; under
// it, a row of series values or of units, and a row of column comments after
// the units. A FormatError names the first line that does not fit.
CommentedTable ReadCommentedTable(std::string_view text, char mark, ColumnNames names);

// "WL,24.2,26.6,29": a name, then the series value of each column.
std::optional<std::vector<double>> SeriesValuesRow(std::string_view line);

enum class TableSpectra {
    FirstCdColumn,     // an instrument's table: one spectrum beside its channels
    EveryValueColumn,  // a table of spectra, one per column
};

// The curves of a table: the first column whose name states a CD unit (else
// column 1), or every value column except the signals named beside the CD
// (HT, absorbance, temperature, time, ...), each a member of a series labelled
// by its series value or column name; a column named HT is the high voltage
// of a lone spectrum. The unit is the one the comments state, else the one the
// CD column's name states. A table whose first column is no wavelength, or
// whose rows all lie at one wavelength, is a NotASpectrumError.
ParsedSpectra SpectrumOfTable(const CommentedTable& table, TableSpectra spectra);

}  // namespace ellipton
