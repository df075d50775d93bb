// One loaded spectrum in mean residue ellipticity (deg.cm2/dmol): the points as
// the file gives them, which the plot draws, and the same spectrum at one point
// per nanometre, which every analysis takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/platform/drawing_style.h"

namespace ellipton {

// The most points a spectrum holds, as measured and per nanometre.
inline constexpr int MaxPoints = 1000;

// The unit a spectrum file gave its values in, before the conversion to mean
// residue ellipticity; the numbers are the file formats' unit codes.
enum class SpectrumUnit {
    Unknown = 0,
    MeanResidueEllipticity = 1,
    DeltaA = 2,
    ThetaDegrees = 3,
    DeltaEpsilon = 4,
    Millidegrees = 5,  // instrument files: θ in millidegrees
    ElpFile = 100,     // the workbench's own file, in mean residue ellipticity
};

// The spectrum at one point per nanometre: wavelengths[i] nm holds values[i].
struct NanometreGrid {
    std::vector<int> wavelengths;
    std::vector<double> values;

    int size() const { return static_cast<int>(values.size()); }
    bool empty() const { return values.empty(); }
    int first() const { return wavelengths.empty() ? 0 : wavelengths.front(); }
    int last() const { return wavelengths.empty() ? 0 : wavelengths.back(); }
    bool operator==(const NanometreGrid&) const = default;
};

// The sample a spectrum was measured on, as its file or the user stated it
// when the signal was converted: what turns mean residue ellipticity back into
// the signal (millidegrees) of that measurement.
struct SampleCell {
    double pathCm = 0;        // optical path, cm
    double residueMolar = 0;  // residue molar concentration, mol/L
    bool operator==(const SampleCell&) const = default;
};

struct Spectrum {
    std::string sourcePath;
    SpectrumUnit originalUnit = SpectrumUnit::Unknown;
    std::string label;  // the legend label the File menu gives it
    // A member of a series: its series value as the file gives it ("25",
    // "4.5 M"); empty for a spectrum of its own. Its results carry it.
    std::string seriesValue;
    Color colour = 0;     // its curve, legend and readout colour
    bool hidden = false;  // kept in the set, but neither drawn nor printed
    // The file File > Save spectrum as wrote it to last; empty while the
    // workbench has not saved it.
    std::string savedPath;

    // The points as measured: point i (0-based) lies at firstWavelength + i * step nm.
    int firstWavelength = 0;
    int lastWavelength = 0;  // the last wavelength of the one-nanometre grid
    double step = 1;
    std::vector<double> values;
    // The detector's high voltage (HT, HV, dynode) in volts at the same points
    // as values, empty when the file records none: it says where the signal can
    // be trusted.
    std::vector<double> highVoltage;
    // One standard deviation per point (the spread of the scans averaged into
    // it), in the unit of values; empty when the spectrum has none.
    std::vector<double> errorBand;

    NanometreGrid perNanometre;
    // The path and concentration the values were converted with; nothing when
    // the file gave its values per residue already (nobody stated them).
    std::optional<SampleCell> cell;

    // What was done to the raw files to make this spectrum, one step a line in
    // order (files averaged, baselines, zero range, smoothing, HT cut-off,
    // scale, unit conversion); empty for a spectrum read as it was measured.
    std::vector<std::string> processingLog;

    int pointCount() const { return static_cast<int>(values.size()); }
    double wavelengthOf(int i) const { return firstWavelength + i * step; }
    // The largest value, never below 0, and the smallest, never above 0: the plot's
    // ellipticity axis always contains 0.
    double maximum() const;
    double minimum() const;
    // Whether the values can be had again from a file: the file they were read
    // from or the one they were saved to still exists. (Nothing changes a
    // spectrum after it was read; a spectrum made by the workbench has no source.)
    bool savedInFile() const;
    bool operator==(const Spectrum&) const = default;
};

}  // namespace ellipton
