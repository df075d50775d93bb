// Numbers as text: the number text, padding, rounding, patterns, and the numeric
// value of a text.
#include "workbench/state/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "workbench/state/errors.h"

namespace ellipton {

namespace {

// Renders "%.15g" output with an exponent in the workbench's form: E+15, E-07.
std::string ExponentForm(const std::string& g) {
    const auto e = g.find('e');
    if (e == std::string::npos) return g;
    std::string mantissa = g.substr(0, e);
    const char sign = g[e + 1];
    std::string digits = g.substr(e + 2);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    return mantissa + "E" + sign + digits;
}

}  // namespace

std::string NumberText(double v) {
    if (v == 0.0) return " 0";  // also -0
    if (std::isnan(v)) return " NaN";
    if (std::isinf(v)) return v > 0 ? " Inf" : "-Inf";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s = ExponentForm(std::string(buf, r.ptr));
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return (negative ? "-" : " ") + s;
}

std::string NumberItem(double v) {
    return NumberText(v) + " ";
}

std::string PadNumber(double v, int w) {
    return AlignRight(NumberText(v), w + 1);
}

std::string Round3(double x) {
    return NumberText(std::floor(x * 1000.0 + 0.5) / 1000.0);
}

double NumericValue(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent += s[j++];
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    double v = 0;
    const char* first = number.c_str();
    if (*first == '+') ++first;
    const auto r = std::from_chars(first, number.c_str() + number.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold is 0; too large is the overflow error.
        const auto e = number.find_first_of("eE");
        if (e != std::string::npos && number[e + 1] == '-') return 0.0;
        throw ValueOutOfRange("the number " + number + " is too large");
    }
    return v;
}

double RoundHalfEven(double v) {
    const double r = std::round(v);  // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

std::int16_t ToInt16(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int16_t>::min() &&
          r <= std::numeric_limits<std::int16_t>::max()))
        throw ValueOutOfRange("the number " + NumberText(v).substr(v < 0 ? 0 : 1) +
                              " is beyond -32768 to 32767");
    return static_cast<std::int16_t>(r);
}

std::string FormatPattern(double v, std::string_view pattern) {
    const auto point = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, point);
    const std::string_view decPart =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    int minInt = 0;
    for (char c : intPart) minInt += c == '0';
    int minDec = 0;
    for (char c : decPart) minDec += c == '0';
    const int maxDec = static_cast<int>(decPart.size());

    // Round half away from zero on the 15-significant-digit decimal form, as the
    // printed number would be read by a person.
    // The decimal digits of |v| to 15 significant places, then rounded in decimal.
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, r.ptr);  // d.dddddddddddddde+XX
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    std::string mantissa = sci.substr(0, 1) + sci.substr(2, sci.find('e') - 2);  // 15 digits
    // digits of |v| * 10^maxDec before rounding: the mantissa with the point after
    // position exponent + 1 + maxDec.
    const int pointAt = exponent + 1 + maxDec;
    std::string digits;
    bool roundUp = false;
    if (pointAt <= 0) {
        digits = "0";
        roundUp = pointAt == 0 && mantissa[0] >= '5';
    } else if (pointAt >= static_cast<int>(mantissa.size())) {
        digits = mantissa + std::string(pointAt - mantissa.size(), '0');
    } else {
        digits = mantissa.substr(0, pointAt);
        roundUp = mantissa[pointAt] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0)
            digits.insert(0, "1");
        else
            ++digits[i];
    }
    const bool negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
    while (static_cast<int>(digits.size()) <= maxDec) digits.insert(0, "0");
    std::string integer = digits.substr(0, digits.size() - maxDec);
    std::string fraction = digits.substr(digits.size() - maxDec);
    while (static_cast<int>(fraction.size()) > minDec && fraction.back() == '0')
        fraction.pop_back();
    while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
    if (integer == "0" && minInt == 0) integer.clear();
    while (static_cast<int>(integer.size()) < minInt) integer.insert(0, "0");

    std::string out = negative ? "-" : "";
    out += integer;
    if (point != std::string_view::npos) out += "." + fraction;
    return out;
}

std::string AlignRight(std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace ellipton
