// Reading a reference set from its two tables, and refusing one that cannot be
// used, with the file, the line and the fault.
//
// Spectra: comment lines start with '#' ("#unit: mre" says the values are mean
// residue ellipticity, deg cm2 dmol-1; otherwise they are delta-epsilon per
// residue); then a header "wavelength_nm,<protein>,<protein>,..." and one row per
// wavelength, whole nanometres 1 nm apart, falling or rising. Fields are
// separated by the character after wavelength_nm (a comma, or ';' or a tab, which
// leave the comma free as a decimal mark); names may be in double quotes.
//
// Fractions: a header "protein" then either the six classes helix_regular,
// helix_distorted, strand_regular, strand_distorted, turn, other or the four
// helix, sheet, turn, other, in any order (a "kind" column is kept, other columns
// are not read); one row per protein, its fractions adding up to 1 within 0.05.
// The n-th row of a name belongs to the n-th spectrum of that name.
#pragma once

#include <string>
#include <string_view>

#include "workbench/refsets/reference_set.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

// A fault of a reference table: ParseError with the file and line set.
class ReferenceTableError : public ParseError {
  public:
    ReferenceTableError(std::string file, int line, std::string what)
        : ParseError(std::move(what), std::move(file), line) {}
};

// "<file>, line <n>: <fault>" (without the line when the fault is the whole file's).
std::string RefusalText(const ParseError& e);

struct TableSource {
    std::string_view text;
    std::string file;  // named in every refusal
};

// How many proteins a set may hold.
struct ProteinCount {
    int least = 10;
    int most = 500;
};

// The set the two tables hold; ReferenceTableError for the first fault found.
ReferenceSet ReadReferenceSet(const TableSource& spectra, const TableSource& fractions,
                              ProteinCount count = {});

// The same from two files (FileNotFound when one cannot be read).
ReferenceSet ReadReferenceSetFiles(const std::string& spectraPath, const std::string& fractionsPath,
                                   ProteinCount count = {});

// The largest delta-epsilon per residue a protein's spectrum may reach: the
// methods' files hold six columns, and a larger value means a table in another
// unit (mean residue ellipticity without "#unit: mre").
constexpr double LargestDeltaEpsilon = 99.99;
constexpr double FractionSumTolerance = 0.05;

}  // namespace ellipton::refsets
