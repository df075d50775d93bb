// What the Process dialog works on, without Qt: the active spectrum's file and
// the repeat and baseline files the user adds, each read once; the steps and
// the sample values chosen; the preview of the raw and processed curves; and
// the processed spectrum once the user accepts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/processing/processing_chain.h"

namespace ellipton {

class ProcessSession {
  public:
    // The text of a file, or a FormatError saying why it cannot be read.
    using FileReader = std::function<std::string(const std::string& path)>;

    // Reads the sample file; throws FormatError or ProcessingError with the
    // reason (a file of the workbench's own formats holds no raw scans).
    ProcessSession(const std::string& samplePath, FileReader read);

    const std::string& samplePath() const { return samplePath_; }
    const ScanFile& sample() const { return files_.front(); }
    // Each throws FormatError or ProcessingError and keeps the lists as they were.
    void addRepeat(const std::string& path);
    void addBaseline(const std::string& path);
    void removeRepeat(int index);
    void removeBaseline(int index);
    const std::vector<std::string>& repeatPaths() const { return repeatPaths_; }
    const std::vector<std::string>& baselinePaths() const { return baselinePaths_; }

    ProcessingSteps steps;
    std::optional<CdUnit> unit;  // over the file's own, when it states none
    SampleValues sampleValues;   // over the file's statements

    // The proposed HT limit for the sample's instrument family, if documented.
    std::optional<double> proposedHtLimit() const;

    struct Preview {
        Scan raw;  // the sample's scans (and repeats) averaged, nothing else done
        std::optional<ProcessedScan> processed;  // nothing when a step refuses
        std::string error;                       // that refusal
    };
    Preview preview() const;

    // The processed spectrum in mean residue ellipticity, with its log and the
    // sample file as its source; throws FormatError or ProcessingError.
    Spectrum result() const;

  private:
    ScanFile readScans(const std::string& path) const;

    std::string samplePath_;
    FileReader read_;
    std::vector<ScanFile> files_;  // the sample, then its repeats
    std::vector<ScanFile> baselines_;
    std::vector<std::string> repeatPaths_, baselinePaths_;
};

}  // namespace ellipton
