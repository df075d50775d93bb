// A scan on the one-nanometre grid in the instrument's unit, as the processing
// steps take and give it: the signal, the spread of the scans it was averaged
// from (its error band) and the photomultiplier's high voltage (HT).
#pragma once

#include <string>
#include <vector>

namespace ellipton {

struct Scan {
    int firstNm = 0;             // values[i] lies at firstNm + i nm
    std::vector<double> values;  // in the file's unit
    // One standard deviation per wavelength; empty when the scan has none.
    std::vector<double> errorBand;
    // The HT channel in volts at the same wavelengths; empty when the file
    // recorded none.
    std::vector<double> highVoltage;

    int size() const { return static_cast<int>(values.size()); }
    int lastNm() const { return firstNm + size() - 1; }
    bool covers(int lo, int hi) const { return !values.empty() && firstNm <= lo && hi <= lastNm(); }
    // The part from lo to hi nm (within the scan), every channel cut alike.
    Scan slice(int lo, int hi) const;
};

// "190-260 nm", as ranges are named in messages and the log.
std::string RangeText(int lo, int hi);
std::string RangeText(const Scan& scan);

// A computed value for messages and the log: four significant digits, a period.
std::string ShortNumber(double v);

}  // namespace ellipton
