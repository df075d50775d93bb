// The two-state unfolding models: a protein is either native (N) or unfolded
// (U), each with its own straight baseline, and the signal is their mix in
// the proportion of the equilibrium constant K = [U]/[N]:
//   y(x) = (aN + bN·x + (aU + bU·x)·K) / (1 + K)
// Thermal (x = T in °C): K = exp(−ΔG(T)/RT) with
//   ΔG(T) = ΔHm·(1 − T/Tm) + ΔCp·(T − Tm − T·ln(T/Tm))      (Gibbs–Helmholtz)
// which, with ΔCp = 0, is K = exp(−ΔHm/R·(1/T − 1/Tm)) (Santoro & Bolen 1988).
// Chemical (x = [D] in M): K = exp(−(ΔG(H2O) − m·[D])/RT), linear
// extrapolation (Pace 1986; Santoro & Bolen 1988), with Cm = ΔG(H2O)/m.
#pragma once

#include <optional>

#include "workbench/spectra/formats/unfolding_axis.h"

namespace ellipton {

inline constexpr double GasConstantKj = 8.314462618e-3;  // kJ/(mol·K)
inline constexpr double KelvinOffset = 273.15;

struct TwoStateModel {
    Denaturation kind = Denaturation::Thermal;
    // Thermal: the heat capacity change of unfolding in kJ/(mol·K), when the
    // user gives it (it is not fitted: one melt seldom determines it).
    double dcpKjMolK = 0;
    // Chemical: the temperature of the titration in °C, needed for ΔG and m
    // (Cm does not depend on it). Thermal: the temperature at which ΔG is
    // extrapolated, when asked.
    std::optional<double> temperatureC;
};

// The two nonlinear parameters the curves share: the midpoint (Tm in °C, or
// Cm in M) and the steepness (ΔHm in kJ/mol, or m in kJ/(mol·M)).
struct Transition {
    double midpoint = 0;
    double steepness = 0;
};

// The temperature a chemical fit uses for RT when none is stated: ΔG and m are
// then not reported, but the shape of the curve (and Cm) does not depend on it.
inline constexpr double DefaultTitrationC = 25;

// ln K at x and its derivatives by the midpoint and the steepness.
struct LogK {
    double value, byMidpoint, bySteepness;
};
LogK LogEquilibrium(const TwoStateModel& model, const Transition& t, double x);

// The fraction unfolded K/(1 + K) at x, computed without overflow.
double FractionUnfolded(const TwoStateModel& model, const Transition& t, double x);

// The width (in x) over which the fraction unfolded goes from 0.1 to 0.9.
double TransitionWidth(const TwoStateModel& model, const Transition& t);

// Thermal: ΔG(T) at temperatureC by Gibbs–Helmholtz with the model's ΔCp, and its
// derivatives by Tm and ΔHm.
struct Stability {
    double value, byMidpoint, bySteepness;
};
Stability ThermalStabilityAt(const TwoStateModel& model, const Transition& t, double temperatureC);

}  // namespace ellipton
