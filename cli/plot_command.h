// ellipton-cli plot: one publication figure of the spectra of the files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ellipton::cli {

extern const char* const PlotHelp;

// Runs the command on its arguments (after "plot"); returns the exit status:
// 0 when the figure was written, 1 when a file could not be read or the
// figure not drawn or written (nothing is written then), 2 for a usage error.
int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ellipton::cli
