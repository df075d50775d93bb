// The reference sets a user chooses from: the shipped soluble proteins (the
// default), the soluble and membrane proteins, or two tables of the user's own;
// how a choice is written (settings, the command line) and read back.
#pragma once

#include <string>
#include <string_view>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

enum class SetKind { Soluble, SolubleAndMembrane, Own };

struct SetChoice {
    SetKind kind = SetKind::Soluble;
    std::string spectraPath;  // the user's own tables
    std::string fractionsPath;
    bool operator==(const SetChoice&) const = default;
};

// "soluble", "membrane" or "SPECTRA.csv:FRACTIONS.csv".
std::string ChoiceText(const SetChoice& choice);
// The reverse; InvalidValue naming what is wrong. The two files are split at the
// colon after ".csv" (else at the last colon), so that a folder may hold one.
SetChoice ParseChoice(std::string_view text);

// "Soluble", "Soluble + membrane", "Your own".
const char* ChoiceName(SetKind kind);

// The tables in the program folder the named sets are made of.
inline constexpr const char* SolubleSpectraFile = "sp175_50_spectra.csv";
inline constexpr const char* SolubleFractionsFile = "sp175_50_fractions.csv";
inline constexpr const char* MembraneSpectraFile = "smp180_extra_56_spectra.csv";
inline constexpr const char* MembraneFractionsFile = "smp180_extra_56_fractions.csv";

// Where the sets' proteins come from, as the files' title lines and the results
// cite them.
inline constexpr const char* SolubleSource = "SP175 reference proteins (Lees et al. 2006; PCDDB)";
inline constexpr const char* MembraneSource =
    "SP175 and SMP180 reference proteins (Lees et al. 2006; Abdul-Gader, Miles & Wallace, "
    "Bioinformatics 27:1630, 2011; PCDDB)";
// The shipped soluble set holds this many proteins (data/README.md).
constexpr int SolubleProteinCount = 50;

// The soluble proteins, read from the tables in folder.
ReferenceSet ReadSolubleSet(const std::string& folder);
// The soluble proteins folded into four classes, then the 56 further SMP180
// proteins, on the wavelengths both measured (240 to 180 nm).
ReferenceSet ReadSolubleAndMembraneSet(const std::string& folder);

}  // namespace ellipton::refsets
