// What the K2D tests share: the reference proteins, GD.DAT written by the
// workbench's own writer, the program run as a process, and TAUX.TXT read back
// through the workbench's summary piece.
#pragma once

#include "support/sp175_sources.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "workbench/refsets/named_sets.h"

namespace ellipton::k2dtest {

namespace fs = std::filesystem;
using testing::readText;
using testing::writeText;
inline const refsets::ReferenceSet& sp175() {
    return testing::sp175Sources();
}

// Mean residue ellipticity of reference protein p at wl (delta-epsilon x 3300),
// as the workbench holds a spectrum.
double meanResidueEllipticity(std::size_t p, int wl);

// GD.DAT as the K2D driver writes it for a spectrum at 1-nm steps from firstWl
// to lastWl.
std::string workbenchGdDat(int firstWl, int lastWl, const std::function<double(int)>& mre);

struct ProcessResult {
    bool exited = false;
    int status = -1;
    std::string err;
};

// Runs program (default: K2D of the program folder) with dir as its working folder.
ProcessResult runK2d(const fs::path& dir,
                     const fs::path& program = fs::path(ELLIPTON_PROGRAM_DIR) / "K2D");

// The three pieces " K2D method " takes from a result: helix, beta, rest.
std::array<std::string, 3> summaryPieces(const std::string& result);

}  // namespace ellipton::k2dtest
