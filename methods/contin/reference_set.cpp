#include "methods/contin/reference_set.h"

#include <cmath>

#include "methods/common/input_error.h"
#include "methods/common/text_input.h"

namespace ellipton::contin {

using methods::InputError;
using methods::parseNumber;
using methods::splitFields;
using methods::splitLines;

namespace {

// The solution's work grows with the square of the number of proteins: the
// largest reference set a user may give (500) takes some seconds, and a larger
// count is a damaged file.
constexpr int MaxProteins = 500;
constexpr int MaxWavelengths = 1000;

struct Lines {
    const std::string& file;
    std::vector<std::string_view> lines;
    std::size_t next = 0;

    [[noreturn]] void fail(std::size_t line, const std::string& fault) const {
        throw InputError(file, "line " + std::to_string(line + 1) + ": " + fault);
    }
    // The next line that is not blank; `what` names what was expected at the end.
    std::size_t take(const std::string& what) {
        while (next < lines.size() && splitFields(lines[next]).empty()) ++next;
        if (next == lines.size()) throw InputError(file, "ends before " + what);
        return next++;
    }
    double number(std::size_t line, std::string_view field, const std::string& what) const {
        const auto v = parseNumber(field);
        if (!v) fail(line, "\"" + std::string(field) + "\" is not a number (" + what + ")");
        return *v;
    }
    int whole(std::size_t line, std::string_view field, const std::string& what, int min,
              int max) const {
        const double v = number(line, field, what);
        if (v != std::floor(v) || v < min || v > max)
            fail(line, what + " must be a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max));
        return static_cast<int>(v);
    }
};

// The rest of the line after its first `skip` fields, without surrounding blanks.
std::string textAfterFields(std::string_view line, std::size_t skip) {
    std::size_t i = 0;
    for (std::size_t f = 0; f < skip; ++f) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = line.size();
    while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return std::string(line.substr(i, end - i));
}

}  // namespace

ReferenceSet parseReferenceSet(const std::string& file, std::string_view text) {
    Lines in{file, splitLines(text)};
    in.take("its title");
    const std::size_t sizeLine = in.take("its count line");
    const auto size = splitFields(in.lines[sizeLine]);
    if (size.size() != 3)
        in.fail(sizeLine,
                "the count line must hold the number of proteins, the highest and the "
                "lowest wavelength");
    ReferenceSet set;
    const int proteins =
        in.whole(sizeLine, size[0], "the number of proteins", MinReferenceProteins, MaxProteins);
    set.highWl = in.whole(sizeLine, size[1], "the highest wavelength", 0, 10000);
    set.lowWl = in.whole(sizeLine, size[2], "the lowest wavelength", 0, 10000);
    const int points = set.highWl - set.lowWl + 1;
    if (points < 1 || points > MaxWavelengths)
        in.fail(sizeLine, "the wavelengths must run down from the highest to the lowest");

    set.deltaEpsilon.resize(points, proteins);
    for (int p = 0; p < proteins; ++p) {
        const std::string which = "protein " + std::to_string(p + 1);
        const std::size_t head = in.take("the record of " + which);
        const auto fields = splitFields(in.lines[head]);
        if (fields.size() < 4)
            in.fail(head, "the record of " + which +
                              " must start with its code, helix, sheet and remainder fractions");
        ReferenceProtein protein;
        protein.code = std::string(fields[0]);
        protein.name = textAfterFields(in.lines[head], 4);
        for (int c = 0; c < StructureClassCount; ++c) {
            const double f = in.number(head, fields[static_cast<std::size_t>(c) + 1], "fraction");
            if (f < 0 || f > 1) in.fail(head, "a fraction must lie between 0 and 1");
            protein.fractions[static_cast<std::size_t>(c)] = f;
        }
        set.proteins.push_back(protein);

        int read = 0;
        while (read < points) {
            const std::size_t line = in.take("the spectrum of " + which);
            for (std::string_view field : splitFields(in.lines[line])) {
                if (read == points)
                    in.fail(line, "the spectrum of " + which + " has more than " +
                                      std::to_string(points) + " values");
                const double v = in.number(line, field, "a spectrum value");
                if (std::fabs(v) > 1000) in.fail(line, "a delta-epsilon value beyond 1000");
                set.deltaEpsilon(read++, p) = v;
            }
        }
    }
    while (in.next < in.lines.size()) {
        if (!splitFields(in.lines[in.next]).empty())
            in.fail(in.next, "holds more than the " + std::to_string(proteins) +
                                 " proteins of its count line");
        ++in.next;
    }
    return set;
}

}  // namespace ellipton::contin
