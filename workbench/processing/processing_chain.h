// The whole road from raw scan files to one processed spectrum: the steps in
// their fixed order (baseline, average, zero, smooth, HT cut-off, scale), each
// recorded in the log, then the conversion to mean residue ellipticity. The
// Process dialog and ellipton-cli both go this way.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/processing/savitzky_golay.h"
#include "workbench/processing/scan.h"
#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// A file's scans as the processing reads them: its repeats kept apart, so that
// their spread becomes the error band, still in the file's unit.
struct ScanFile {
    std::string name;    // the file's name, for the log and messages
    std::string family;  // the instrument format it was read as ("Jasco text export")
    std::vector<Scan> scans;
    std::optional<CdUnit> unit;
    SampleValues sample;
};

// Reads a file of any instrument or table format. Throws FormatError when the
// file cannot be read, ProcessingError when it holds a series (a melt or a
// titration), which is not one measurement to average.
ScanFile ReadScanFile(std::string name, std::string_view text);

struct WavelengthRange {
    int lo = 0, hi = 0;
    bool operator==(const WavelengthRange&) const = default;
};

// The steps after the baseline and the average, each left out when unset.
struct ProcessingSteps {
    std::optional<WavelengthRange> zero;
    std::optional<SmoothingSettings> smoothing;
    std::optional<double> htLimitVolts;
    std::optional<double> scale;
    bool operator==(const ProcessingSteps&) const = default;
};

struct ProcessedScan {
    Scan scan;  // still in the files' unit
    std::optional<CdUnit> unit;
    SampleValues sample;           // as the sample files state it
    std::vector<std::string> log;  // one line per step, in order
};

// Every scan of the sample files less the mean of the baselines' scans, then
// averaged, zeroed, smoothed, cut at the HT limit and scaled. Throws a
// ProcessingError for files that do not go together (units, instrument
// families, stated sample values), a baseline that does not cover the
// samples, and any step's own refusal.
ProcessedScan ProcessScans(std::span<const ScanFile> samples, std::span<const ScanFile> baselines,
                           const ProcessingSteps& steps);

// The processed scan in mean residue ellipticity as the workbench holds a
// spectrum, with its error band converted alike and the log ending with the
// conversion. Throws FormatError for a missing or non-positive sample value.
Spectrum ProcessedSpectrum(const ProcessedScan& processed, CdUnit unit, const SampleValues& sample);

}  // namespace ellipton
