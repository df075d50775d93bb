#include "workbench/processing/process_session.h"

#include <filesystem>

#include "workbench/processing/high_voltage.h"
#include "workbench/processing/operations.h"
#include "workbench/processing/processing_error.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/spectrum_formats.h"

namespace ellipton {

ProcessSession::ProcessSession(const std::string& samplePath, FileReader read)
    : samplePath_(samplePath), read_(std::move(read)) {
    files_.push_back(readScans(samplePath));
}

ScanFile ProcessSession::readScans(const std::string& path) const {
    const std::string name = std::filesystem::path(path).filename().string();
    if (HasSpectrumExtension(path))
        throw ProcessingError(name +
                              " is read by the workbench's own reader (ELP, JCD, ASC): only "
                              "instrument and table files hold the raw scans to process");
    try {
        return ReadScanFile(name, read_(path));
    } catch (const FormatError& e) {
        throw FormatError(name + ": " + e.what());
    }
}

void ProcessSession::addRepeat(const std::string& path) {
    files_.push_back(readScans(path));
    repeatPaths_.push_back(path);
}

void ProcessSession::addBaseline(const std::string& path) {
    baselines_.push_back(readScans(path));
    baselinePaths_.push_back(path);
}

void ProcessSession::removeRepeat(int index) {
    if (index < 0 || index >= static_cast<int>(repeatPaths_.size())) return;
    files_.erase(files_.begin() + 1 + index);
    repeatPaths_.erase(repeatPaths_.begin() + index);
}

void ProcessSession::removeBaseline(int index) {
    if (index < 0 || index >= static_cast<int>(baselinePaths_.size())) return;
    baselines_.erase(baselines_.begin() + index);
    baselinePaths_.erase(baselinePaths_.begin() + index);
}

std::optional<double> ProcessSession::proposedHtLimit() const {
    return DefaultHtLimit(sample().family);
}

ProcessSession::Preview ProcessSession::preview() const {
    Preview p;
    std::vector<Scan> scans;
    for (const ScanFile& f : files_) scans.insert(scans.end(), f.scans.begin(), f.scans.end());
    try {
        p.raw = Average(scans);
        p.processed = ProcessScans(files_, baselines_, steps);
    } catch (const ProcessingError& e) {
        p.error = e.what();
    }
    return p;
}

Spectrum ProcessSession::result() const {
    ProcessedScan processed = ProcessScans(files_, baselines_, steps);
    const std::optional<CdUnit> u = unit ? unit : processed.unit;
    if (!u) throw FormatError("the file does not state the unit of its signal: choose it");
    SampleValues values = processed.sample;
    values.overrideWith(sampleValues);
    Spectrum spectrum = ProcessedSpectrum(processed, *u, values);
    spectrum.sourcePath = samplePath_;
    return spectrum;
}

}  // namespace ellipton
