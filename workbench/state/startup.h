// Start-up of the workbench: the least-squares fit's basis spectra of DATA.CD.
#pragma once

#include <optional>
#include <string>

#include "workbench/state/basis_spectra.h"

namespace ellipton {

// Reads programDir/DATA.CD into the five blocks of basis. Blocks read before an
// error stay as read; the message for the user is returned on any error:
// "Fail to find <programDir> Data.cd" (the caller greys "&Least square fit").
std::optional<std::string> LoadReferenceSets(const std::string& programDir, BasisSpectra& basis);

// Parses the DATA.CD text into the five blocks; throws a ParseError on a
// missing field or a block beyond the tables.
void ParseReferenceSets(const std::string& text, BasisSpectra& basis);

}  // namespace ellipton
