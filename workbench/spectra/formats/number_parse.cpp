#include "workbench/spectra/formats/number_parse.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ellipton {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads a double from text that holds exactly one number in C form.
std::optional<double> FromChars(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // One sign at most: "+-1" and "++1" are no numbers.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == 'e' ||
           c == 'E';
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> ParseNumber(std::string_view text, DecimalMark mark) {
    text = TrimBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = TrimBlanks(text.substr(1, text.size() - 2));
    // Longer texts are no number an instrument writes; the bound keeps the
    // buffer below on the stack.
    std::array<char, 64> buffer{};
    if (text.empty() || text.size() >= buffer.size()) return std::nullopt;
    bool seenMark = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ',') {
            if (mark != DecimalMark::PeriodOrComma) return std::nullopt;
            c = '.';
        }
        if (c == '.') {
            if (seenMark)
                return std::nullopt;  // "1.234,5": thousands separators are not numbers here
            seenMark = true;
        }
        buffer[i] = c;
    }
    return FromChars(std::string_view(buffer.data(), text.size()));
}

std::optional<double> LeadingNumber(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t n = 0;
    while (n < text.size() && IsNumberChar(text[n])) ++n;
    // An exponent letter is only part of the number when digits follow it.
    while (n > 0) {
        if (auto v = ParseNumber(text.substr(0, n))) return v;
        --n;
    }
    return std::nullopt;
}

std::string CompactNumber(double v) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    if (ec != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

}  // namespace ellipton
