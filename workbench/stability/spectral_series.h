// A series of spectra (a temperature ramp or a titration, as the spectrum
// readers give it: one spectrum per series point, labelled "25.08 °C" or
// "Urea 2") as a matrix of wavelengths × series points, and the curves a fit
// takes from it: the signal at one wavelength, or at each of a range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/spectra/formats/nanometre_grid.h"
#include "workbench/stability/two_state_fit.h"

namespace ellipton {

struct SpectralSeries {
    Denaturation kind = Denaturation::Thermal;
    std::string axisName;         // "Temperature", "Urea", ...
    std::vector<double> x;        // the series values, ascending: °C or mol/L
    int firstNm = 0, lastNm = 0;  // the wavelengths every member covers
    // values[k][i]: member k (in the order of x) at firstNm + i nm.
    std::vector<std::vector<double>> values;
};

// The series of the spectra. Their labels say what the series value is (°C:
// a melt; a denaturant's name: a titration); where they do not (a bare number,
// "Titrant 0.5"), the model the user states says it, else a FormatError asks
// for it. Spectra that share no wavelength are refused too.
SpectralSeries SeriesOfSpectra(const std::vector<GridSpectrum>& members,
                               std::optional<Denaturation> stated);

// The signal against the series value at one wavelength.
UnfoldingCurve CurveAt(const SpectralSeries& series, int nm);

// One curve per wavelength from lo to hi nm (for a global fit).
std::vector<UnfoldingCurve> CurvesOver(const SpectralSeries& series, int lo, int hi);

// The wavelength a melt is usually followed at (the helix band), and the
// nearest the series covers.
inline constexpr int DefaultUnfoldingNm = 222;
int NearestCovered(const SpectralSeries& series, int nm);

}  // namespace ellipton
