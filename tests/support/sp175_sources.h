// The 50 SP175 reference proteins as the data generator reads them from
// data/sources, and the plain file reading and writing that the analysis
// programs' tests share.
#pragma once

#include <filesystem>
#include <string>

#include "workbench/refsets/named_sets.h"

namespace ellipton::testing {

std::string readText(const std::filesystem::path& path);  // throws when unreadable
void writeText(const std::filesystem::path& path, const std::string& text);

// Read once per test binary.
const refsets::ReferenceSet& sp175Sources();

}  // namespace ellipton::testing
