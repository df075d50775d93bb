// The processing steps on scans in the instrument's unit, each a pure function
// that returns the new scan or throws a ProcessingError with the reason.
#pragma once

#include <span>

#include "workbench/processing/scan.h"

namespace ellipton {

// The mean of the scans at the wavelengths all of them cover. Its error band
// is the standard deviation of the scans per wavelength (n - 1 in the
// denominator), added in quadrature to the band they carry already (that of a
// baseline subtracted from each of them, which averaging cannot reduce); one
// scan is returned as it is. The HT channel is the mean of the scans' where
// every scan has one. Throws when the scans have no wavelength in common.
Scan Average(std::span<const Scan> scans);

// The sample minus the baseline at the same wavelengths: the baseline must
// cover the sample's whole range. The error bands add in quadrature; the HT
// channel stays the sample's.
Scan SubtractBaseline(const Scan& sample, const Scan& baseline);

// The mean of the values from lo to hi nm; throws when the scan does not
// cover that range or lo > hi.
double MeanOver(const Scan& scan, int lo, int hi);

// The scan with the mean over lo..hi nm subtracted, so that it is zero there
// on average (a range where the protein does not absorb).
Scan ZeroOnRange(const Scan& scan, int lo, int hi);

// The values and the error band multiplied by factor (above 0).
Scan Scale(const Scan& scan, double factor);

// The scan without its low-wavelength end up to the last point whose HT
// exceeds limitVolts. Throws when the scan records no HT channel, or when no
// wavelength would remain.
Scan CutAtHighVoltage(const Scan& scan, double limitVolts);

}  // namespace ellipton
