// The options that turn raw scans into the spectrum a command converts or
// analyses: baselines, averaging, zero range, smoothing, HT cut-off and scale,
// applied in that order before the unit conversion.
#pragma once

#include <string>
#include <vector>

#include "workbench/processing/processing_chain.h"

namespace ellipton::cli {

struct ProcessingOptions {
    bool average = false;                // every FILE into one spectrum
    std::vector<std::string> baselines;  // their scans are averaged, then subtracted
    ProcessingSteps steps;

    bool any() const { return average || !baselines.empty() || steps != ProcessingSteps{}; }
};

// If args[i] is one of the processing options, reads it (and its value) into
// options, advances i past them and returns true; false for any other argument.
// A value that cannot be meant throws UsageError.
bool TakeProcessingOption(const std::vector<std::string>& args, std::size_t& i,
                          ProcessingOptions& options);

// The lines of --help that document these options.
extern const char* const ProcessingOptionsHelp;

}  // namespace ellipton::cli
