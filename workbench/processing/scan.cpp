#include "workbench/processing/scan.h"

#include <array>
#include <charconv>

namespace ellipton {

namespace {

std::vector<double> Part(const std::vector<double>& v, int from, int count) {
    if (v.empty()) return {};
    return {v.begin() + from, v.begin() + from + count};
}

}  // namespace

Scan Scan::slice(int lo, int hi) const {
    const int from = lo - firstNm, count = hi - lo + 1;
    Scan s;
    s.firstNm = lo;
    s.values = Part(values, from, count);
    s.errorBand = Part(errorBand, from, count);
    s.highVoltage = Part(highVoltage, from, count);
    return s;
}

std::string RangeText(int lo, int hi) {
    return std::to_string(lo) + "-" + std::to_string(hi) + " nm";
}

std::string RangeText(const Scan& scan) {
    return RangeText(scan.firstNm, scan.lastNm());
}

std::string ShortNumber(double v) {
    std::array<char, 32> buffer{};
    if (v == 0) v = 0;  // no "-0"
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                         std::chars_format::general, 4);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace ellipton
