// Fitting the two-state models to one curve or to several at once (a global
// fit: the curves share the midpoint and steepness, each keeps its own
// baselines), with standard errors, and the judgement whether the data hold a
// transition at all. Nothing is reported that the data do not hold: a value
// missing from the result comes with a note saying why.
#pragma once

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "workbench/stability/two_state_model.h"

namespace ellipton {

// One measured curve: the signal against temperature (°C) or denaturant (M).
struct UnfoldingCurve {
    std::string label;
    std::vector<double> x;
    std::vector<double> y;
};

// Curves that cannot be fitted (too few points, lengths that differ, values
// that are not finite); the reason in the user's words.
class UnfoldingInputError : public std::runtime_error {
  public:
    explicit UnfoldingInputError(const std::string& reason) : std::runtime_error(reason) {}
};

inline constexpr double NotKnown = std::numeric_limits<double>::quiet_NaN();

// A fitted value and its standard error (NaN when it has none).
struct Estimate {
    double value = NotKnown;
    double se = NotKnown;
};

// Straight baselines y = a + b·x of the native and the unfolded state.
struct Baselines {
    Estimate aN, bN, aU, bU;
    double native(double x) const { return aN.value + bN.value * x; }
    double unfolded(double x) const { return aU.value + bU.value * x; }
};

struct CurveFit {
    std::string label;
    Baselines baselines;
    std::vector<double> fitted;    // the model at each measured x
    std::vector<double> residual;  // measured − fitted
    // The change of signal at the midpoint (unfolded − native baseline), with
    // its standard error: the transition's size against the noise.
    Estimate amplitude;
    double rmsd = NotKnown;
};

// The most points a fit takes per curve beyond its own parameters, at least.
inline constexpr int MinPointsPerCurve = 8;

struct TwoStateFit {
    TwoStateModel model;
    // What the least squares found, reported or not: the curve the plot draws.
    Transition found;
    std::vector<CurveFit> curves;
    double rmsd = NotKnown;  // over every point of every curve
    int pointCount = 0;
    double firstX = 0, lastX = 0;  // the measured range

    // What the data hold (thermal: Tm °C, ΔHm kJ/mol and, at the model's
    // temperature, ΔG kJ/mol; chemical: Cm M, m kJ/(mol·M), ΔG(H2O) kJ/mol);
    // empty where the data do not determine it, and the notes say why.
    std::optional<Estimate> tm, dh, cm, m, dg;
    std::vector<std::string> notes;

    bool transitionFound() const { return tm.has_value() || cm.has_value(); }
    std::string note() const;  // the notes joined by "; "
    // The model's signal of curve c at x, and the fraction unfolded there.
    double signal(std::size_t c, double x) const;
    double fraction(double x) const;
};

// Fits the model to the curves together (one curve: an ordinary fit). Every
// curve needs at least MinPointsPerCurve points; x must span a range.
TwoStateFit FitTwoState(const std::vector<UnfoldingCurve>& curves, const TwoStateModel& model);

// The fraction unfolded of each measured point, (y − yN)/(yU − yN) by the
// fitted baselines of curve c; NaN where the baselines meet.
std::vector<double> MeasuredFraction(const TwoStateFit& fit, const UnfoldingCurve& curve,
                                     std::size_t c);

}  // namespace ellipton
