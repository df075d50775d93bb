// Files the workbench writes for the user appear whole or not at all: the text
// goes beside the final name first and is renamed into place, so a full disk or
// a crash never leaves half a file under a name the user will open.
#pragma once

#include <string>
#include <string_view>

namespace ellipton {

// Writes text to path, replacing the file there; FileNotWritten naming the path
// when it cannot (the earlier file, if any, is then left as it was).
void WriteWholeFile(const std::string& path, std::string_view text);

// Whether two names reach one existing file, through links of either kind (or
// a second name of the folder): what a writer checks before it replaces a file
// it must not, such as its own input. False when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ellipton
