#include "workbench/spectra/formats/nanometre_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

// Wavelengths computed as start + k × step carry rounding errors of this size.
constexpr double kTolerance = 1e-6;
// The workbench keeps wavelengths in 16-bit integers.
constexpr double kLongestWavelength = 32767;
// Below it no CD is measured (air and the optics absorb): a first column of
// temperatures or times read as wavelengths would otherwise pass for a spectrum.
constexpr double kShortestCdWavelength = 100;

struct Point {
    double x, y;
};

std::vector<Point> SortedPoints(const std::vector<double>& wavelengths,
                                const std::vector<double>& values) {
    if (wavelengths.size() != values.size())
        throw FormatError("a spectrum has fewer values than wavelengths");
    std::vector<Point> points(values.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = wavelengths[i];
        if (!(x > 0 && x <= kLongestWavelength))
            throw FormatError("the wavelength " + CompactNumber(x) + " is not in nanometres");
        if (x < kShortestCdWavelength)
            throw FormatError("the wavelength " + CompactNumber(x) +
                              " nm lies below 100 nm, where no CD is measured: is the first "
                              "column the wavelength?");
        points[i] = {x, values[i]};
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.x < b.x; });
    // Points measured twice at one wavelength become their mean, so that the
    // interpolation never divides by a zero step.
    std::vector<Point> merged;
    merged.reserve(points.size());
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i;
        double sum = 0;
        for (; j < points.size() && points[j].x - points[i].x <= kTolerance; ++j)
            sum += points[j].y;
        merged.push_back({points[i].x, sum / static_cast<double>(j - i)});
        i = j;
    }
    return merged;
}

// A gap wider than about twice the file's own step (and than a nanometre)
// that a whole nanometre falls into is no place to make values up: the file
// is refused naming it. The step is the median of the file's steps.
void RefuseGaps(const std::vector<Point>& points) {
    if (points.size() < 3) return;
    std::vector<double> steps(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) steps[i] = points[i + 1].x - points[i].x;
    auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    const double step = *middle;
    const double widest = std::max(2 * step, 1.0) + kTolerance;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double lo = points[i].x, hi = points[i + 1].x;
        if (hi - lo > widest && std::ceil(lo + kTolerance) < hi - kTolerance)
            throw FormatError("the wavelengths jump from " + CompactNumber(lo) + " to " +
                              CompactNumber(hi) + " nm where the file's step is " +
                              CompactNumber(step) +
                              " nm: a gap is not filled with made-up values (is a wavelength "
                              "mistyped?)");
    }
}

// Linear interpolation at x between the points around it; points[hi].x >= x.
double Interpolate(const std::vector<Point>& points, std::size_t hi, double x) {
    if (std::fabs(points[hi].x - x) <= kTolerance || hi == 0) return points[hi].y;
    const Point& a = points[hi - 1];
    const Point& b = points[hi];
    if (b.x - a.x <= kTolerance) return (a.y + b.y) / 2;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// The values at every whole nanometre of the measured range.
GridSpectrum ResampleValues(const std::vector<double>& wavelengths,
                            const std::vector<double>& values) {
    const std::vector<Point> points = SortedPoints(wavelengths, values);
    if (points.empty()) throw FormatError("the spectrum holds no data");
    RefuseGaps(points);
    const double low = points.front().x, high = points.back().x;
    const int first = static_cast<int>(std::ceil(low - kTolerance));
    const int last = static_cast<int>(std::floor(high + kTolerance));
    if (last < first)
        throw FormatError("the wavelengths " + CompactNumber(low) + " to " + CompactNumber(high) +
                          " nm do not reach a whole nanometre");
    if (last - first + 1 > MaxGridPoints)
        throw FormatError("the wavelengths " + CompactNumber(low) + " to " + CompactNumber(high) +
                          " nm span more than " + std::to_string(MaxGridPoints) + " nm");

    GridSpectrum grid;
    grid.firstNm = first;
    grid.values.reserve(static_cast<std::size_t>(last - first + 1));
    std::size_t begin = 0;  // first point not below the current window
    for (int nm = first; nm <= last; ++nm) {
        // The window is symmetric about the grid point and stays within the
        // measured range, so that the first and last nanometres are not biased
        // towards the inside of the spectrum.
        const double half = std::min({0.5, nm - low, high - nm});
        while (begin < points.size() && points[begin].x < nm - half - kTolerance) ++begin;
        double sum = 0, weight = 0;
        std::size_t end = begin;
        for (; end < points.size() && points[end].x <= nm + half + kTolerance; ++end) {
            const bool edge = std::fabs(std::fabs(points[end].x - nm) - half) <= kTolerance;
            const double w = edge ? 0.5 : 1.0;
            sum += w * points[end].y;
            weight += w;
        }
        if (end - begin >= 3 || (end - begin == 2 && weight > 1.0 - kTolerance)) {
            grid.values.push_back(sum / weight);
        } else {
            std::size_t hi = begin;
            while (hi < points.size() && points[hi].x < nm - kTolerance) ++hi;
            grid.values.push_back(Interpolate(points, std::min(hi, points.size() - 1), nm));
        }
        // Sums of values near the largest a double holds overflow.
        if (!std::isfinite(grid.values.back()))
            throw FormatError("the values at " + std::to_string(nm) + " nm are too large to read");
    }
    return grid;
}

// The mean of one channel of the spectra from first to last nm.
std::vector<double> MeanOver(const std::vector<GridSpectrum>& spectra, int first, int last,
                             std::vector<double> GridSpectrum::*channel) {
    std::vector<double> mean(static_cast<std::size_t>(last - first + 1), 0.0);
    for (const GridSpectrum& s : spectra)
        for (int nm = first; nm <= last; ++nm)
            mean[static_cast<std::size_t>(nm - first)] +=
                (s.*channel)[static_cast<std::size_t>(nm - s.firstNm)];
    for (double& v : mean) v /= static_cast<double>(spectra.size());
    return mean;
}

}  // namespace

GridSpectrum ResampleToNanometres(const Curve& curve) {
    GridSpectrum grid = ResampleValues(curve.wavelengths, curve.values);
    grid.label = curve.label;
    if (!curve.highVoltage.empty())
        grid.highVoltage = ResampleValues(curve.wavelengths, curve.highVoltage).values;
    return grid;
}

std::vector<GridSpectrum> SpectraOnGrid(const ParsedSpectra& parsed) {
    if (parsed.curves.empty()) throw FormatError("the file holds no spectrum");
    std::vector<GridSpectrum> spectra;
    spectra.reserve(parsed.curves.size());
    for (const Curve& c : parsed.curves) spectra.push_back(ResampleToNanometres(c));
    if (!parsed.repeats || spectra.size() == 1) return spectra;

    int first = spectra.front().firstNm, last = spectra.front().lastNm();
    for (const GridSpectrum& s : spectra) {
        first = std::max(first, s.firstNm);
        last = std::min(last, s.lastNm());
    }
    if (last < first) throw FormatError("the repeated scans have no wavelength in common");
    GridSpectrum mean;
    mean.firstNm = first;
    mean.values = MeanOver(spectra, first, last, &GridSpectrum::values);
    const bool everyHasHighVoltage =
        std::all_of(spectra.begin(), spectra.end(),
                    [](const GridSpectrum& s) { return !s.highVoltage.empty(); });
    if (everyHasHighVoltage)
        mean.highVoltage = MeanOver(spectra, first, last, &GridSpectrum::highVoltage);
    return {std::move(mean)};
}

}  // namespace ellipton
