// Savitzky-Golay smoothing (Savitzky & Golay, Anal. Chem. 36 (1964) 1627, with
// the corrections of Steinier, Termonia & Deltour, Anal. Chem. 44 (1972) 1906):
// each point becomes the value at that point of the polynomial of the given
// order fitted by least squares to the window of points around it. The
// coefficients are computed here from that definition, not copied from the
// published tables.
#pragma once

#include <vector>

#include "workbench/processing/scan.h"

namespace ellipton {

struct SmoothingSettings {
    int window = 0;  // points, odd, at least 3
    int order = 2;   // of the polynomial, below the window

    bool operator==(const SmoothingSettings&) const = default;
};

// The weights c[0..window-1] that give the fitted polynomial's value at offset
// `at` (from -half to +half points) from the window's centre:
// value = sum c[k] y[centre - half + k]. Throws a ProcessingError for an even
// window, a window below 3 or an order not below the window.
std::vector<double> SavitzkyGolayWeights(const SmoothingSettings& settings, int at = 0);

// The scan smoothed. The first and last half-windows take the value of the
// polynomial fitted to the first (last) full window at their own position, so
// that no wavelength is lost and a polynomial of the order passes unchanged.
// The error band and the HT channel are left as measured. Throws when the scan
// is shorter than the window.
Scan Smooth(const Scan& scan, const SmoothingSettings& settings);

}  // namespace ellipton
