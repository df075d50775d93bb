// What a file holds for an unfolding fit: curves measured at one wavelength
// (a melt or titration table, a Jasco melt), or a series of spectra as the
// spectrum readers give it; and the curves the fit takes from either.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/stability/spectral_series.h"
#include "workbench/stability/unfolding_curves.h"

namespace ellipton {

struct UnfoldingSource {
    // One of the two: curves measured at one wavelength, or a series.
    std::optional<UnfoldingFile> curves;
    std::optional<SpectralSeries> series;
    std::optional<CdUnit> unit;          // of the signal: as the file states, or as asked
    bool inMre = false;                  // converted to mean residue ellipticity
    std::optional<double> temperatureC;  // a titration's, as the file states it

    Denaturation kind() const { return curves ? curves->kind : series->kind; }
};

// How to read it: the model the user chose (needed where the file does not
// say), and the unit and sample values that override the file's. Where they
// (with the file's) allow it, the signal becomes mean residue ellipticity;
// otherwise it stays in the file's unit, which changes no fitted value.
struct SourceRequest {
    std::optional<Denaturation> model;
    std::optional<CdUnit> unit;
    SampleValues sample;
};

// Reads the text of a file; a FormatError says why it holds no curve to fit.
UnfoldingSource ReadUnfoldingSource(std::string_view text, const SourceRequest& request);

// Reads the file at path; a FormatError also when it cannot be opened or read.
UnfoldingSource ReadUnfoldingFile(const std::string& path, const SourceRequest& request);

// Whether the file at path is a melt or a titration measured at one wavelength
// (by its first 16 KB): File > Open offers it to the Unfolding window.
bool FileHoldsUnfoldingCurves(const std::string& path);

// The signal's name for an axis or a column heading: "CD (millidegrees)",
// "Mean residue ellipticity (deg·cm²/dmol)", "CD (unit not stated)".
std::string SignalName(const UnfoldingSource& source);

}  // namespace ellipton
