// The input of varslc1, as the workbench's Varselec driver writes it:
//   n.dta       reference count, first and end wavelength of the spectrum, step,
//               point count, number of singular vectors kept in each fit;
//   b.dta       the sample: a name line, then one delta-epsilon value a line
//               from the first wavelength up (the pattern "##.#####": "." is 0);
//   s.dta       per reference protein a name line and its value lines
//               "<wavelength> <delta-epsilon>" (or "<wavelength> unmeasured")
//               for the sample's wavelengths within 178..260 nm;
//   comctl.dta  chosen count, proteins kept per fit, an option (unused), the
//               combination count, then the chosen protein numbers;
// and the program's own data file ss.ori: the crystal-structure fractions of the
// reference proteins in five classes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ellipton::varslc1 {

inline constexpr int ClassCount = 5;  // helix, AP sheet, PP sheet, turn, other
using Fractions = std::array<double, ClassCount>;

// The wavelengths s.ori covers; s.dta holds the part of them the sample covers.
inline constexpr int ReferenceFirstWl = 178;
inline constexpr int ReferenceLastWl = 260;

// More combinations than this would take hours and gigabytes: refused.
inline constexpr long MaxCombinations = 1'000'000;

struct ReferenceProtein {
    std::string name;
    std::vector<std::optional<double>> deltaEpsilon;  // from VarselecInput::referenceFirstWl
    Fractions fractions{};
};

// The largest sample value, in delta-epsilon, that varslc1 fits. The strongest
// band of any protein, near 190 nm, is about +23 (Greenfield & Fasman 1969).
inline constexpr double MaxDeltaEpsilon = 1000;

struct VarselecInput {
    std::string sampleName;
    int sampleFirstWl = 0;       // the sample's values run from here, 1 nm apart
    std::vector<double> sample;  // delta-epsilon
    int singularVectors = 0;     // the most kept in each fit
    int referenceFirstWl = 0;    // wavelength of the first s.dta value line
    std::vector<ReferenceProtein> references;
    std::vector<int> chosen;  // 0-based indices into references, ascending
    int kept = 0;             // proteins in each combination
    long combinations = 0;

    int sampleLastWl() const { return sampleFirstWl + static_cast<int>(sample.size()) - 1; }
};

// The texts of the five files, for reading without a file system.
struct InputTexts {
    std::string nDta, bDta, sDta, comctl, ssOri;
};

// Parses and cross-checks the five texts; InputError naming the file and fault.
VarselecInput parseVarselecInput(const InputTexts& texts);

// Reads the five files: the inputs and ss.ori from the working folder, or from
// the program folder when they are not there.
VarselecInput readVarselecInput();

// n out of k, or nothing beyond MaxCombinations.
std::optional<long> combinationCount(int n, int k);

}  // namespace ellipton::varslc1
