// The quick helix estimate of Fit > "&Calculate from ellipticity": the mean
// residue ellipticity of the active spectrum at 222 nm, corrected for the
// chain length that the user types in.
#pragma once

#include <optional>

#include "workbench/state/spectrum.h"

namespace ellipton {

inline constexpr const char* ResidueCountPrompt = "Enter the number of AA into your protein)";
inline constexpr const char* No222Message =
    "The active spectrum does not reach 222 nm: its helix content cannot be calculated from the "
    "ellipticity.";

// The helix content in percent of a mean residue ellipticity theta at 222 nm
// for a chain of n residues, kept to three decimals.
double HelixPercent(double theta, int n);

// The spectrum's value at its point nearest to 222 nm; nothing when it does
// not reach 222 nm.
std::optional<double> EllipticityAt222(const Spectrum& spectrum);

}  // namespace ellipton
