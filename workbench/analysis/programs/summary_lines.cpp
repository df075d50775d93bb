// Summary pieces of "&All methods".
#include "workbench/analysis/programs/summary_lines.h"

#include <string_view>
#include <vector>

#include "workbench/state/helpers.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {

std::vector<std::string> AllLines(const std::string& text) {
    TextReader in(text);
    std::vector<std::string> lines;
    while (!in.eof()) lines.push_back(in.readLine());
    return lines;
}

bool Has(const std::string& line, std::string_view what) {
    return line.find(what) != std::string::npos;
}

// The line from its from-th character, without its last character.
std::string FromWithoutLast(const std::string& line, std::size_t from) {
    if (line.size() < from) return {};
    return line.substr(from - 1, line.size() - from);
}

// The K2D report ends each fraction's line with the value, four characters ("0.29").
constexpr std::size_t K2dValueWidth = 4;

std::string LastChars(const std::string& line, std::size_t width) {
    return line.size() <= width ? line : line.substr(line.size() - width);
}

// Index of the first line at or after start that contains what; the last line
// when none does (the search stops at the end of the file).
std::size_t FindOrLast(const std::vector<std::string>& lines, std::size_t start,
                       std::string_view what) {
    for (std::size_t i = start; i < lines.size(); ++i)
        if (Has(lines[i], what)) return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

std::string LineAt(const std::vector<std::string>& lines, std::size_t i) {
    return i < lines.size() ? lines[i] : std::string();
}

}  // namespace

std::string Tornal3SummaryLine(const std::string& copy) {
    const auto lines = AllLines(copy);
    const std::string line = LineAt(lines, FindOrLast(lines, 0, "Fractions:"));
    // tornal3_mod ends its "Fractions:" line with the last digit of the last
    // fraction: only a trailing blank is dropped, never that digit.
    const bool endsBlank = !line.empty() && (line.back() == ' ' || line.back() == '\t');
    const std::string piece = line.size() < 13 ? std::string() : line.substr(12);
    return " Self Tornal3    Method " + (endsBlank ? FromWithoutLast(line, 13) : piece) + "\n";
}

std::string Tornal2SummaryLine(const std::string& copy) {
    const auto lines = AllLines(copy);
    std::string kept;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (Has(lines[i], " Average solution from above set")) kept = lines[i + 1];
    return " Self Consistent Method " + FromWithoutLast(kept, 10) + "\n";
}

std::string K2dSummaryLine(const std::string& copy) {
    const auto lines = AllLines(copy);
    std::size_t i = FindOrLast(lines, 0, "ALPHA");
    std::string out =
        " K2D method " + std::string(14, ' ') + LastChars(LineAt(lines, i), K2dValueWidth);
    if (i + 1 < lines.size()) ++i;  // at the end of the file the same line serves again
    out += "   " + LastChars(LineAt(lines, i), K2dValueWidth);
    if (i + 1 < lines.size()) ++i;
    out += std::string(17, ' ') + LastChars(LineAt(lines, i), K2dValueWidth) + "\n";
    return out;
}

std::string ContinSummaryLine(const std::string& copy) {
    const auto lines = AllLines(copy);
    const std::size_t chosen = FindOrLast(lines, 0, "++  CHOSEN SOLUTION  ");
    const std::string line = LineAt(lines, FindOrLast(lines, chosen + 1, "FRACTION"));
    return " CONTIN method           " + Chars(line, 24, 29) + "  " + Chars(line, 38, 42) +
           std::string(16, ' ') + Chars(line, 51, 56) + "\n";
}

std::string VarselecSummaryLine(const std::string& listing) {
    std::string out = " Varselec             ";
    for (const std::string& line : AllLines(listing)) {
        if (Has(line, "Helix")) out += Chars(line, 11, 16) + " ";
        if (Has(line, "sheet")) out += Chars(line, 11, 15);
        if (Has(line, "Turn")) out += Chars(line, 11, 15) + std::string(9, ' ');
        if (Has(line, "Other")) out += Chars(line, 11, 16) + " ";
        if (Has(line, "Average")) out += Chars(line, 27, 31) + " ";
        if (Has(line, "Number of points")) break;
    }
    return out;
}

}  // namespace ellipton
