// Round tick steps and their labels.
#include "workbench/figure/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ellipton::figure {

namespace {

// The leading digit of a round step (1, 2 or 5).
int LeadingDigit(double step) {
    const long m = std::lround(step / std::pow(10.0, std::floor(std::log10(step) + 1e-9)));
    return m >= 10 ? 1 : static_cast<int>(m);
}

int DecimalsFor(double step) {
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

// Multiples of step from first to last, as k × step so that no error builds up.
std::vector<double> Multiples(double lo, double hi, double step) {
    std::vector<double> v;
    const double tolerance = step * 1e-9;
    const long long first = static_cast<long long>(std::ceil((lo - tolerance) / step));
    const long long last = static_cast<long long>(std::floor((hi + tolerance) / step));
    for (long long k = first; k <= last; ++k) v.push_back(static_cast<double>(k) * step);
    return v;
}

}  // namespace

double MinorStep(double step) {
    return LeadingDigit(step) == 2 ? step / 4 : step / 5;
}

AxisTicks TicksAt(double lo, double hi, double step, bool extend) {
    AxisTicks t;
    t.step = step;
    t.lo = lo;
    t.hi = hi;
    if (extend) {
        t.lo = std::floor(lo / step + 1e-9) * step;
        t.hi = std::ceil(hi / step - 1e-9) * step;
    }
    t.major = Multiples(t.lo, t.hi, step);
    for (double v : t.major) t.labels.push_back(TickLabel(v, step));
    const double minor = MinorStep(step);
    for (double v : Multiples(t.lo, t.hi, minor)) {
        const double r = std::remainder(v, step);
        if (std::abs(r) > minor * 1e-6) t.minor.push_back(v);
    }
    return t;
}

AxisTicks ChooseTicks(double lo, double hi, bool extend,
                      const std::function<bool(const AxisTicks&)>& fits) {
    const double span = hi - lo;
    // From a step that gives about a hundred intervals up to one beyond the range.
    double decade = std::pow(10.0, std::floor(std::log10(span / 100)));
    AxisTicks last;
    for (int guard = 0; guard < 60; ++guard, decade *= 10)
        for (double lead : {1.0, 2.0, 5.0}) {
            const double step = lead * decade;
            if (step * 100 < span) continue;
            last = TicksAt(lo, hi, step, extend);
            if (fits(last) || step > span) return last;
        }
    return last;
}

std::string TickLabel(double value, double step) {
    const int decimals = DecimalsFor(step);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.front() != '-') return text;
    if (text.find_first_not_of("-0.") == std::string::npos) return text.substr(1);  // never −0
    return "\u2212" + text.substr(1);
}

}  // namespace ellipton::figure
