// ellipton-cli analyze: every spectrum of each file through the chosen methods,
// in parallel, one CSV row per file, spectrum and method, in input order.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ellipton::cli {

extern const char* const AnalyzeHelp;

// The CSV header of the result; the standard uncertainties trail, blank for a
// method that states none.
inline constexpr const char* AnalyzeCsvHeader =
    "file,spectrum,label,method,helix,sheet,turn,pp2,other,total,nrmsd,note,helix_sd,sheet_sd,"
    "turn_sd,other_sd";

// Runs the command on its arguments (after "analyze"); programDir is the folder
// of the analysis programs and their data (the folder of ellipton-cli). Returns
// 0 when every row has its values, 1 when some file or method failed (each named
// on err), 2 for a usage error.
int RunAnalyze(const std::vector<std::string>& args, const std::string& programDir,
               std::ostream& out, std::ostream& err, bool errIsTerminal = false);

}  // namespace ellipton::cli
