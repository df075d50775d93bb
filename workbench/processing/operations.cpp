#include "workbench/processing/operations.h"

#include <algorithm>
#include <cmath>

#include "workbench/processing/processing_error.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

std::size_t At(const Scan& s, int nm) {
    return static_cast<std::size_t>(nm - s.firstNm);
}

double BandAt(const Scan& s, int nm) {
    return s.errorBand.empty() ? 0.0 : s.errorBand[At(s, nm)];
}

}  // namespace

Scan Average(std::span<const Scan> scans) {
    if (scans.empty()) throw ProcessingError("there is no scan to average");
    if (scans.size() == 1) return scans.front();
    int lo = scans.front().firstNm, hi = scans.front().lastNm();
    bool withBand = false, withHt = true;
    for (const Scan& s : scans) {
        if (s.values.empty()) throw ProcessingError("a scan holds no data");
        lo = std::max(lo, s.firstNm);
        hi = std::min(hi, s.lastNm());
        withBand = withBand || !s.errorBand.empty();
        withHt = withHt && !s.highVoltage.empty();
    }
    if (hi < lo) {
        std::string ranges;
        for (const Scan& s : scans) ranges += (ranges.empty() ? "" : ", ") + RangeText(s);
        throw ProcessingError("the scans have no wavelength in common (" + ranges + ")");
    }
    const double n = static_cast<double>(scans.size());
    Scan mean;
    mean.firstNm = lo;
    mean.values.reserve(static_cast<std::size_t>(hi - lo + 1));
    mean.errorBand.reserve(mean.values.capacity());
    if (withHt) mean.highVoltage.reserve(mean.values.capacity());
    for (int nm = lo; nm <= hi; ++nm) {
        double sum = 0, ht = 0, carried = 0;
        for (const Scan& s : scans) {
            sum += s.values[At(s, nm)];
            carried += BandAt(s, nm) * BandAt(s, nm);
            if (withHt) ht += s.highVoltage[At(s, nm)];
        }
        const double m = sum / n;
        double squares = 0;
        for (const Scan& s : scans) {
            const double d = s.values[At(s, nm)] - m;
            squares += d * d;
        }
        mean.values.push_back(m);
        mean.errorBand.push_back(std::sqrt(squares / (n - 1) + carried / n));
        if (withHt) mean.highVoltage.push_back(ht / n);
    }
    return mean;
}

Scan SubtractBaseline(const Scan& sample, const Scan& baseline) {
    if (!baseline.covers(sample.firstNm, sample.lastNm()))
        throw ProcessingError("the baseline covers " + RangeText(baseline) + ", the sample " +
                              RangeText(sample));
    Scan out = sample;
    const bool withBand = !sample.errorBand.empty() || !baseline.errorBand.empty();
    if (withBand) out.errorBand.assign(sample.values.size(), 0.0);
    for (int nm = sample.firstNm; nm <= sample.lastNm(); ++nm) {
        const std::size_t i = At(sample, nm);
        out.values[i] -= baseline.values[At(baseline, nm)];
        if (withBand) out.errorBand[i] = std::hypot(BandAt(sample, nm), BandAt(baseline, nm));
    }
    return out;
}

double MeanOver(const Scan& scan, int lo, int hi) {
    if (lo > hi) throw ProcessingError("the range " + RangeText(lo, hi) + " runs backwards");
    if (!scan.covers(lo, hi))
        throw ProcessingError("the range " + RangeText(lo, hi) + " is not within the spectrum's " +
                              RangeText(scan));
    double sum = 0;
    for (int nm = lo; nm <= hi; ++nm) sum += scan.values[At(scan, nm)];
    return sum / (hi - lo + 1);
}

Scan ZeroOnRange(const Scan& scan, int lo, int hi) {
    const double mean = MeanOver(scan, lo, hi);
    Scan out = scan;
    for (double& v : out.values) v -= mean;
    return out;
}

Scan Scale(const Scan& scan, double factor) {
    if (!(factor > 0 && std::isfinite(factor)))
        throw ProcessingError("the scale factor must be a number above 0, not " +
                              CompactNumber(factor));
    Scan out = scan;
    for (double& v : out.values) v *= factor;
    for (double& b : out.errorBand) b *= factor;
    return out;
}

Scan CutAtHighVoltage(const Scan& scan, double limitVolts) {
    if (scan.highVoltage.empty())
        throw ProcessingError("the file records no HT channel: there is nothing to cut at " +
                              CompactNumber(limitVolts) + " V");
    int lastAbove = -1;
    for (int i = 0; i < scan.size(); ++i)
        if (scan.highVoltage[static_cast<std::size_t>(i)] > limitVolts) lastAbove = i;
    if (lastAbove < 0) return scan;
    if (lastAbove == scan.size() - 1)
        throw ProcessingError("the HT exceeds " + CompactNumber(limitVolts) + " V up to " +
                              std::to_string(scan.lastNm()) + " nm: no wavelength would remain");
    return scan.slice(scan.firstNm + lastAbove + 1, scan.lastNm());
}

}  // namespace ellipton
