// The ticks of a figure's axis: major ticks at round steps (1, 2 or 5 × 10^k),
// the smallest step whose labels still stand apart on the axis, minor ticks
// between them, and the labels' text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ellipton::figure {

struct AxisTicks {
    double lo = 0, hi = 1;  // the axis' range
    double step = 1;        // between major ticks
    std::vector<double> major, minor;
    std::vector<std::string> labels;  // one per major tick
};

// The step between minor ticks: a fifth of the major step, a quarter of a
// step of 2 × 10^k.
double MinorStep(double step);

// The ticks of [lo, hi] at step. With extend, the range first grows to the
// nearest multiples of the step outside it (a value axis that ends on labels).
AxisTicks TicksAt(double lo, double hi, double step, bool extend);

// The ticks at the smallest round step that fits: fits(ticks) says whether
// their labels stand apart on the axis. When none up to the whole range fits,
// the largest step tried.
AxisTicks ChooseTicks(double lo, double hi, bool extend,
                      const std::function<bool(const AxisTicks&)>& fits);

// A tick label: the value with the decimals the step needs (none for a step
// of 1 or more), a true minus sign, never "−0".
std::string TickLabel(double value, double step);

}  // namespace ellipton::figure
