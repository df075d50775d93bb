// Start-up of the workbench: its defaults and the reference sets of DATA.CD.
#pragma once

#include <optional>
#include <string>

#include "workbench/state/workspace.h"

namespace ellipton {

// Reads AppDir/DATA.CD into the five reference sets. On any error
// "&Least square fit" is greyed for the run, sets read before the error stay as
// read, and the message for the user is returned: "Fail to find <AppDir> Data.cd".
std::optional<std::string> LoadReferenceSets(Workspace& ws);

// Parses the DATA.CD text into the five reference sets; throws a ParseError on a
// missing field or a block beyond the tables.
void ParseReferenceSets(const std::string& text, Workspace& ws);

// The workbench's start: defaults, the program folder, DATA.CD and the menu
// items that wait for a spectrum (window placement is the window's own).
// Returns LoadReferenceSets' message when DATA.CD could not be read.
std::optional<std::string> initialiseWorkspace(Workspace& ws, const std::string& appDir);

}  // namespace ellipton
