// Every method's answer for one spectrum in one format (helix, sheet, turn and
// other as fractions, polyproline II counted as other), with its fit quality,
// its flags in plain words and its rebuilt spectrum on the sample's scale; and
// the table as text (to copy) and as CSV (to export).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workbench/analysis/fitted_spectrum.h"
#include "workbench/estimate/best_estimate.h"

namespace ellipton::estimate {

struct MethodRow {
    std::string method;
    std::array<std::optional<double>, ClassCount> fractions;
    std::optional<Fractions> uncertainty;  // the methods that state one
    std::optional<double> nrmsd;
    FittedSpectrum rebuilt;          // delta-epsilon on the sample's scale; empty: none
    std::vector<std::string> flags;  // plain words: negative classes, totals far from 1
    std::string note;                // why values are missing, warnings

    std::optional<double> total() const;
};

// Every method's answer for one spectrum: the spectrum as the methods were
// given it, and the rows, the best estimate's first.
struct MethodComparison {
    SampleSpectrum sample;
    std::vector<MethodRow> rows;
    // The reference set the methods learnt from: which, how many proteins,
    // its source or files ("" when not known).
    std::string referenceSet;
};

// A method's rebuilt spectrum on the sample's scale: the programs work in
// delta-epsilon or in scaled forms of it, so the factor that maps the
// spectrum they were given onto the sample is applied to what they rebuilt.
FittedSpectrum OnSampleScale(const FittedSpectrum& fitted, const SampleSpectrum& sample);

// The table as aligned text: a heading, one line per method (values with two
// decimals, "0.47 +- 0.07" where a method states its uncertainty), then the
// flags and notes by method, and last the reference set when one is named.
std::string TableText(std::span<const MethodRow> rows, const std::string& referenceSet = "");

// method,helix,sheet,turn,other,total,nrmsd,helix_sd,sheet_sd,turn_sd,other_sd,flags,note
// then "# reference set: ..." when one is named (as ellipton-cli analyze writes it).
std::string TableCsv(std::span<const MethodRow> rows, const std::string& referenceSet = "");

}  // namespace ellipton::estimate
