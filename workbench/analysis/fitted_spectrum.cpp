#include "workbench/analysis/fitted_spectrum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>

namespace ellipton {

double Nrmsd(const FittedSpectrum& s) {
    double deviation = 0, norm = 0;
    for (std::size_t i = 0; i < s.measured.size() && i < s.fitted.size(); ++i) {
        const double d = s.measured[i] - s.fitted[i];
        deviation += d * d;
        norm += s.measured[i] * s.measured[i];
    }
    if (norm == 0) return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(deviation / norm);
}

namespace {

// The last block of lines holding exactly `fields` numbers, of which the first
// three are the wavelength, the measured and the fitted value.
FittedSpectrum LastNumericBlock(std::string_view text, int fields) {
    FittedSpectrum last, current;
    bool inBlock = false;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        std::vector<double> v;
        for (double x = 0; numbers >> x;) v.push_back(x);
        const bool numeric = numbers.eof() && static_cast<int>(v.size()) == fields;
        if (numeric) {
            if (!inBlock) current = {};
            inBlock = true;
            current.wavelengths.push_back(static_cast<int>(std::lround(v[0])));
            current.measured.push_back(v[1]);
            current.fitted.push_back(v[2]);
        } else {
            if (inBlock) last = current;
            inBlock = false;
        }
    }
    if (inBlock) last = current;
    return last;
}

}  // namespace

FittedSpectrum ReadCalcCdOut(std::string_view text) {
    return LastNumericBlock(text, 3);
}

FittedSpectrum ReadContinFit(std::string_view report) {
    const auto at = report.find(ContinFitHeading);
    if (at == std::string_view::npos) return {};
    return LastNumericBlock(report.substr(at), 4);
}

FittedSpectrum Ascending(FittedSpectrum s) {
    std::vector<std::size_t> order(s.wavelengths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return s.wavelengths[a] < s.wavelengths[b];
    });
    FittedSpectrum out;
    for (std::size_t i : order) {
        out.wavelengths.push_back(s.wavelengths[i]);
        out.measured.push_back(s.measured[i]);
        out.fitted.push_back(s.fitted[i]);
    }
    return out;
}

FittedSpectrum OnScaleOf(FittedSpectrum s, const std::vector<int>& wavelengths,
                         const std::vector<double>& values) {
    double num = 0, den = 0;
    for (std::size_t i = 0; i < s.wavelengths.size(); ++i)
        for (std::size_t p = 0; p < wavelengths.size() && p < values.size(); ++p)
            if (wavelengths[p] == s.wavelengths[i]) {
                num += values[p] * s.measured[i];
                den += s.measured[i] * s.measured[i];
            }
    const double scale = den > 0 ? num / den : 1;
    for (double& v : s.measured) v *= scale;
    for (double& v : s.fitted) v *= scale;
    return s;
}

}  // namespace ellipton
