// Resampling a measured curve onto the one-nanometre grid that the workbench
// and every analysis use, within the measured range.
#pragma once

#include <string>
#include <vector>

#include "workbench/spectra/formats/parsed_spectra.h"

namespace ellipton {

// The most points a spectrum holds per nanometre (the workbench's slot size).
inline constexpr int MaxGridPoints = 1000;

struct GridSpectrum {
    std::string label;
    int firstNm = 0;             // values[i] lies at firstNm + i nm
    std::vector<double> values;  // still in the file's unit
    // The high voltage on the same grid, empty when the file records none.
    std::vector<double> highVoltage;

    int lastNm() const { return firstNm + static_cast<int>(values.size()) - 1; }
};

// The curve at every whole nanometre from the first to the last it covers. Where
// the points lie closer than 1 nm, the points within half a nanometre of the
// grid point are averaged (those exactly half a nanometre away count half), so
// a 0.1-nm scan gives the mean of the eleven points around each nanometre;
// where fewer points lie there, the value is interpolated linearly between the
// neighbours. Descending curves are read in reverse. The high voltage is
// resampled in the same way. A FormatError names what makes the curve unusable.
GridSpectrum ResampleToNanometres(const Curve& curve);

// Every spectrum of a file on the grid: a series gives one per curve; repeats
// give their mean over the range all of them cover (and the mean of their high
// voltages when every one of them has it).
std::vector<GridSpectrum> SpectraOnGrid(const ParsedSpectra& parsed);

}  // namespace ellipton
