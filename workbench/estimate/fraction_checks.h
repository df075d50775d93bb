// Plain-word flags on any method's fractions: a class below zero, and totals
// far from 1 (a spectrum whose magnitude is off, a poor fit, or percentages).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ellipton::estimate {

struct NamedFraction {
    std::string name;  // "helix", "sheet", ...
    std::optional<double> value;
};

// A total further than this from 1 is flagged.
inline constexpr double TotalTolerance = 0.10;
// Below this, a negative value is rounding, not a fault.
inline constexpr double NegativeTolerance = 0.005;

std::vector<std::string> FractionFlags(std::span<const NamedFraction> fractions);

}  // namespace ellipton::estimate
