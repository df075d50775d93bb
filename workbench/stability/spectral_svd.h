// The singular value decomposition of a spectral series (Henry & Hofrichter
// 1992): the matrix of wavelengths × series points as a sum of basis spectra
// times their amplitudes along the series. A two-state transition shows two
// components above the noise; more mean more species (an intermediate, or
// aggregation), fewer mean no change.
#pragma once

#include <vector>

#include "workbench/stability/spectral_series.h"

namespace ellipton {

struct SpectralSvd {
    std::vector<double> singularValues;  // all of them, largest first
    // The leading components whose basis spectrum and amplitude both vary
    // smoothly (first-order autocorrelation above 0.8): signal, not noise.
    int significant = 0;
    // For the first components (at most SvdComponentsKept): the basis
    // spectrum at each wavelength of the series, the amplitude (singular value
    // times the right vector) at each series point, and the autocorrelations.
    std::vector<std::vector<double>> basisSpectra;
    std::vector<std::vector<double>> amplitudes;
    std::vector<double> spectrumAutocorrelation, amplitudeAutocorrelation;
};

inline constexpr int SvdComponentsKept = 6;
inline constexpr double SmoothAutocorrelation = 0.8;

SpectralSvd SvdOfSeries(const SpectralSeries& series);

}  // namespace ellipton
