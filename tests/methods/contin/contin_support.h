// What the CONTIN tests share: the reference proteins of data/sources, CONTIN.IN
// written by the workbench's own writer, and a run of the program as a process.
#pragma once

#include "support/sp175_sources.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "workbench/refsets/named_sets.h"
#include "workbench/state/spectrum.h"

namespace ellipton::contin::test {

namespace fs = std::filesystem;
using ellipton::testing::readText;
using ellipton::testing::writeText;
inline const refsets::ReferenceSet& sp175() {
    return ellipton::testing::sp175Sources();
}

// The 50 SP175 proteins of data/sources.

// The proteins without every measurement of the named one.
refsets::ReferenceSet without(const refsets::ReferenceSet& ref, const std::string& name);

// A spectrum as a load leaves it, with one point per nm from first to last nm,
// mre(wl) in mean residue ellipticity.
Spectrum spectrumWith(int first, int last, const std::function<double(int)>& mre);

// CONTIN.IN as the workbench writes it for that spectrum.
std::string continInput(int first, int last, const std::function<double(int)>& mre);

// Reference protein p as a load of its spectrum leaves it, delta-epsilon x
// 3300, 240 to 178 nm (the measurement stops at 175).
Spectrum spectrumOf(const refsets::ReferenceSet& ref, std::size_t p);

// CONTIN.IN for reference protein p (the writer keeps 240 to 190 nm).
std::string continInputOf(const refsets::ReferenceSet& ref, std::size_t p);

struct ProcessResult {
    bool exited = false;  // by exit, not by a signal
    int status = -1;
    std::string err;
    bool ok() const { return exited && status == 0; }
};

// The CONTIN built into the program folder.
fs::path builtProgram();

// Runs program in dir (its working folder) with the arguments, stdin empty.
ProcessResult runIn(const fs::path& dir, const fs::path& program = builtProgram(),
                    const std::vector<std::string>& args = {});

}  // namespace ellipton::contin::test
