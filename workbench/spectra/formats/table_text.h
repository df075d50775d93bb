// Splitting the text of an instrument file: lines, fields, rows of numbers and
// "key value" header lines. Every format reader splits its file through these.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

// The lines of a text; a line ends at CR, CR LF, CR CR LF or LF. A last line without its
// end counts; the end of the text does not add an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

enum class Separator { Comma, Semicolon, Tab, Blanks };

// The separator of a data row: a tab, else ';', else ',', else blanks.
Separator DetectSeparator(std::string_view row);

// A comma is a decimal mark only where it cannot be the separator.
DecimalMark DecimalMarkFor(Separator sep);

// The fields of a line, each without surrounding blanks and double quotes. Runs
// of blanks count as one separator; other separators delimit empty fields. A
// quoted field may hold the separator.
std::vector<std::string_view> SplitFields(std::string_view line, Separator sep);

// The numbers of a row whose every field is a number (empty trailing fields
// ignored); nothing when any field is not a number or the row is empty.
std::optional<std::vector<double>> NumericRow(std::string_view line, Separator sep);

// Convenience: NumericRow with the separator the row itself shows.
std::optional<std::vector<double>> NumericRow(std::string_view line);

struct KeyValue {
    std::string_view key, value;
};

// A header line "key<tab>value", "key: value" or "key<2+ blanks>value", split at
// the earliest of these; nothing when the line holds none of them.
std::optional<KeyValue> SplitKeyValue(std::string_view line);

// True when the text, compared without regard to ASCII case, contains what.
bool ContainsNoCase(std::string_view text, std::string_view what);
// ... begins with what.
bool StartsWithNoCase(std::string_view text, std::string_view what);

// True when the line is empty or holds only blanks (and separators).
bool IsBlankLine(std::string_view line);

}  // namespace ellipton
