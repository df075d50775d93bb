// ellipton-cli unfold: two-state fits of thermal melts and chemical
// denaturation, one CSV row per curve.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ellipton::cli {

extern const char* const UnfoldHelp;

// args after "unfold"; returns the exit status.
int RunUnfold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ellipton::cli
