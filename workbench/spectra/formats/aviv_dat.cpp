// Aviv .dat: a $SUMMARY of "key value" lines, then between $DATA and $ENDDATA
// one $MDCNAME:Scan_#n block per scan, each with a column header row
// (X, CD_Signal, CD_Error, ..., CD_Dynode). The CD signal is in millidegrees,
// the dynode voltage is the high voltage; the scans are repeats of one
// measurement and are averaged.
#include <string>
#include <vector>

#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"

namespace ellipton {

namespace {

bool StartsWithMarker(std::string_view line, std::string_view marker) {
    return TrimBlanks(line).starts_with(marker);
}

}  // namespace

bool LooksLikeAvivDat(std::string_view text) {
    const auto lines = SplitLines(text.substr(0, 16384));
    bool data = false;
    for (std::string_view line : lines) {
        if (StartsWithMarker(line, "$DATA")) data = true;
        if (data && StartsWithMarker(line, "$MDCNAME:")) return true;
    }
    return false;
}

ParsedSpectra ReadAvivDat(std::string_view text) {
    const auto lines = SplitLines(text);
    ParsedSpectra parsed;
    parsed.repeats = true;
    parsed.unit = CdUnit::Millidegrees;
    FileStatements statements;

    std::size_t i = 0;
    for (; i < lines.size() && !StartsWithMarker(lines[i], "$DATA"); ++i) {
        const auto kv = SplitKeyValue(TrimBlanks(lines[i]));
        if (!kv) continue;
        statements.read(kv->key, kv->value);
        // A temperature or titration experiment scans something else than
        // the wavelength.
        if (ContainsNoCase(kv->key, "experiment type") && !kv->value.empty() &&
            !ContainsNoCase(kv->value, "wavelength"))
            throw NotASpectrum(
                "it is a " + std::string(kv->value) + " experiment, not a wavelength scan",
                kv->value);
    }
    parsed.sample = statements.sample;

    bool ended = false;
    while (i < lines.size() && !ended) {
        const std::string_view line = TrimBlanks(lines[i]);
        if (line.starts_with("$ENDDATA")) {
            ended = true;
            break;
        }
        if (!line.starts_with("$MDCNAME:")) {
            ++i;
            continue;
        }
        const std::string_view scanName = line.substr(9);
        // "$MDCDATA:..." and other '$' lines may stand between the name and
        // the column header, which may start with a blank.
        std::size_t headerLine = i + 1;
        while (headerLine < lines.size() &&
               (TrimBlanks(lines[headerLine]).starts_with('$') || IsBlankLine(lines[headerLine])) &&
               !StartsWithMarker(lines[headerLine], "$MDCNAME:") &&
               !StartsWithMarker(lines[headerLine], "$ENDDATA"))
            ++headerLine;
        if (headerLine >= lines.size() || TrimBlanks(lines[headerLine]).starts_with('$'))
            throw FormatError("scan " + std::string(scanName) + " has no column header");
        const auto header = SplitFields(lines[headerLine], Separator::Blanks);
        std::size_t cd = 0, dynode = 0;
        for (std::size_t c = 1; c < header.size(); ++c) {
            if (header[c] == "CD_Signal") cd = c;
            if (dynode == 0 && NamesHighVoltage(header[c])) dynode = c;
        }
        if (cd == 0)
            throw FormatError("scan " + std::string(scanName) + " has no CD_Signal column");
        if (!header.empty() && !ContainsNoCase(header.front(), "X") &&
            !ContainsNoCase(header.front(), "wavelength"))
            throw NotASpectrum("scan " + std::string(scanName) + " runs against " +
                                   std::string(header.front()) + ", not wavelength",
                               header.front());
        const RowBlock block = ReadRowBlock(lines, headerLine + 1, Separator::Blanks);
        if (block.rows.empty())
            throw FormatError("scan " + std::string(scanName) + " holds no data");
        parsed.curves.push_back(ColumnCurve(block, cd));
        if (dynode != 0) parsed.curves.back().highVoltage = ColumnCurve(block, dynode).values;
        i = block.next;
    }
    if (parsed.curves.empty()) throw FormatError("the file holds no scan");
    if (!ended) throw FormatError("the $ENDDATA line is missing: the file is cut short");
    return parsed;
}

}  // namespace ellipton
