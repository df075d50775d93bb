// The wavelengths each analysis needs from a spectrum, and whether a spectrum
// has them: every nanometre of the method's range, with no gap. A spectrum
// that falls short gets a note and no numbers, never fractions computed from
// the few points it has (one point at 222 nm, or a straight line of two).
#pragma once

#include <optional>
#include <string>

#include "workbench/state/spectrum.h"

namespace ellipton {

// A range of whole nanometres, both ends included.
struct WavelengthRange {
    int shortest = 0;
    int longest = 0;
};

// The ranges, by the method's name as the command line takes it:
//   lsq       208-230 nm: the helix bands at 208 and 222 nm and the sheet band
//             near 217 nm, which the basis spectra of every DATA.CD set span
//   helix222  222 nm
//   k2d       200-240 nm: the network's 41 inputs (Andrade et al. 1993)
//   tornal3, tornal2, varselec, contin  190-240 nm: the shortest range of the
//             reference sets these methods are used with
// Nothing for a name it does not know.
std::optional<WavelengthRange> WavelengthsNeeded(const std::string& method);

// Why the spectrum cannot be analysed by method: "the spectrum does not reach
// 190 nm (tornal3 needs 190 to 240 nm)", "the spectrum has no value at 215 nm
// (tornal3 needs every nanometre from 190 to 240 nm)"; nothing when it can.
std::optional<std::string> MissingWavelengths(const NanometreGrid& grid, const std::string& method);

}  // namespace ellipton
