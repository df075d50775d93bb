#include "workbench/spectra/formats/table_text.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace ellipton {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR CR LF (a CR LF written again in text mode) ends one line too.
        if (text[i] == '\r' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n')
            ++i;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

Separator DetectSeparator(std::string_view row) {
    if (row.find('\t') != std::string_view::npos) return Separator::Tab;
    if (row.find(';') != std::string_view::npos) return Separator::Semicolon;
    if (row.find(',') != std::string_view::npos) return Separator::Comma;
    return Separator::Blanks;
}

DecimalMark DecimalMarkFor(Separator sep) {
    return sep == Separator::Semicolon || sep == Separator::Tab ? DecimalMark::PeriodOrComma
                                                                : DecimalMark::Period;
}

namespace {

char SeparatorChar(Separator sep) {
    switch (sep) {
        case Separator::Comma:
            return ',';
        case Separator::Semicolon:
            return ';';
        case Separator::Tab:
            return '\t';
        case Separator::Blanks:
            break;
    }
    return ' ';
}

std::string_view Unquote(std::string_view field) {
    field = TrimBlanks(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view line, Separator sep) {
    std::vector<std::string_view> fields;
    const char sepChar = SeparatorChar(sep);
    const bool blanks = sep == Separator::Blanks;
    auto isSep = [&](char c) { return blanks ? (c == ' ' || c == '\t') : c == sepChar; };

    std::size_t i = 0;
    if (blanks) line = TrimBlanks(line);
    if (line.empty()) return fields;
    while (true) {
        std::size_t start = i;
        bool quoted = false;
        while (i < line.size() && (quoted || !isSep(line[i]))) {
            if (line[i] == '"') quoted = !quoted;
            ++i;
        }
        fields.push_back(Unquote(line.substr(start, i - start)));
        if (i >= line.size()) break;
        ++i;
        if (blanks)
            while (i < line.size() && isSep(line[i])) ++i;
    }
    return fields;
}

bool IsTimeOfDay(std::string_view field) {
    // hh:mm or hh:mm:ss, with optional fractions of a second.
    std::size_t i = 0, groups = 0;
    while (true) {
        const std::size_t start = i;
        while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
        if (i == start || i - start > 2) return false;
        ++groups;
        if (i == field.size()) return groups >= 2;
        if (field[i] == '.' && groups == 3) {
            ++i;
            while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
            return i == field.size();
        }
        if (field[i] != ':' || groups == 3) return false;
        ++i;
    }
}

std::optional<std::vector<double>> NumericRow(std::string_view line, Separator sep) {
    std::vector<std::string_view> fields = SplitFields(line, sep);
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (fields.empty()) return std::nullopt;
    std::vector<double> values;
    values.reserve(fields.size());
    const DecimalMark mark = DecimalMarkFor(sep);
    for (std::string_view f : fields) {
        const auto v = ParseNumber(f, mark);
        if (v) {
            values.push_back(*v);
        } else if (!values.empty() && IsTimeOfDay(f)) {
            // A clock column beside the data holds no value; reading it as
            // one is refused where a curve takes it.
            values.push_back(std::numeric_limits<double>::quiet_NaN());
        } else {
            return std::nullopt;
        }
    }
    return values;
}

std::optional<std::vector<double>> NumericRow(std::string_view line) {
    return NumericRow(line, DetectSeparator(line));
}

std::optional<KeyValue> SplitKeyValue(std::string_view line) {
    std::size_t at = std::string_view::npos, width = 0;
    auto consider = [&](std::size_t pos, std::size_t w) {
        if (pos != std::string_view::npos && pos > 0 && pos < at) {
            at = pos;
            width = w;
        }
    };
    consider(line.find('\t'), 1);
    consider(line.find(':'), 1);
    consider(line.find("  "), 2);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view key = TrimBlanks(line.substr(0, at));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, TrimBlanks(line.substr(at + width))};
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
    if (what.empty()) return true;
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(text.begin(), text.end(), what.begin(), what.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

bool StartsWithNoCase(std::string_view text, std::string_view what) {
    return text.size() >= what.size() && ContainsNoCase(text.substr(0, what.size()), what);
}

bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; });
}

}  // namespace ellipton
