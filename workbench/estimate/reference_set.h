// The reference proteins the best estimate learns from: the shipped spectra of
// the self-consistent programs (cddata.t2, delta-epsilon) with their crystal
// structures in the six DSSP classes (ssdata.ks), or the proteins of a chosen
// reference set, folded into the four classes every method reports.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::estimate {

enum StructureClass { Helix, Sheet, Turn, Other };
inline constexpr int ClassCount = 4;
inline constexpr std::array<const char*, ClassCount> ClassNames = {"helix", "sheet", "turn",
                                                                   "other"};
using Fractions = std::array<double, ClassCount>;

inline constexpr const char* ReferenceSpectraFile = "cddata.t2";
inline constexpr const char* ReferenceStructuresFile = "ssdata.ks";

struct ReferenceProtein {
    std::string code;  // the four-character code of the data files
    std::string name;
    std::vector<double> deltaEpsilon;  // index 0 = longWl, 1 nm steps down to shortWl
    Fractions fractions{};
};

struct ReferenceSet {
    int longWl = 0;
    int shortWl = 0;
    std::vector<ReferenceProtein> proteins;

    double at(std::size_t protein, int wl) const {
        return proteins[protein].deltaEpsilon[longWl - wl];
    }
};

// A reference set that cannot be read or used, naming the file and the fault.
class ReferenceSetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The set from the texts of the two files (names for the messages).
ReferenceSet ParseReferenceSet(const std::string& spectraFile, std::string_view spectraText,
                               const std::string& structuresFile, std::string_view structuresText);

// The set shipped in the program folder.
ReferenceSet LoadReferenceSet(const std::string& programDir);

// The proteins of a chosen reference set, their classes folded into the four.
ReferenceSet FromReferenceSet(const refsets::ReferenceSet& set);

}  // namespace ellipton::estimate
