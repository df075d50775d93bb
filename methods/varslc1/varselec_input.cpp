#include "methods/varslc1/varselec_input.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "methods/common/data_file.h"
#include "methods/common/input_error.h"
#include "methods/common/text_input.h"

namespace ellipton::varslc1 {

using methods::InputError;
using methods::NumberStream;
using methods::parseNumber;
using methods::splitFields;
using methods::splitLines;

namespace {

constexpr const char* Unmeasured = "unmeasured";

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The lines of a text without the blank lines at its end.
std::vector<std::string_view> contentLines(std::string_view text) {
    std::vector<std::string_view> lines = splitLines(text);
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    return lines;
}

[[noreturn]] void failAt(const char* file, std::size_t index, const std::string& fault) {
    throw InputError(file, "line " + std::to_string(index + 1) + ": " + fault);
}

// A b.dta value: the workbench's pattern "##.#####" writes 0 as ".".
std::optional<double> sampleValue(std::string_view field) {
    if (field == "." || field == "-.") return 0.0;
    return parseNumber(field);
}

struct Settings {
    int referenceCount = 0;
    int firstWl = 0;
    int pointCount = 0;
    int singularVectors = 0;
};

Settings readSettings(const std::string& text) {
    NumberStream in("n.dta", text);
    Settings s;
    // Protein numbers take two characters in COMB2.OP.
    s.referenceCount = static_cast<int>(in.nextCount("the number of reference proteins", 1, 99));
    s.firstWl = static_cast<int>(in.nextCount("the first wavelength", 1, 10000));
    const int endWl = static_cast<int>(in.nextCount("the end wavelength", 1, 10000));
    if (in.next("the wavelength step") != 1.0) in.fail("the wavelength step must be 1 nm");
    s.pointCount = static_cast<int>(in.nextCount("the number of points", 0, 10000));
    s.singularVectors = static_cast<int>(in.nextCount("the number of singular vectors", 1, 50));
    if (!in.atEnd()) in.fail("unexpected text after the six settings");
    if (s.pointCount != endWl - s.firstWl)
        in.fail("the number of points (" + std::to_string(s.pointCount) +
                ") does not match the wavelengths " + std::to_string(s.firstWl) + " to " +
                std::to_string(endWl));
    if (s.pointCount == 0) in.fail("no usable wavelength: the spectrum has no point");
    return s;
}

void readSample(const std::string& text, const Settings& s, VarselecInput& input) {
    const std::vector<std::string_view> lines = contentLines(text);
    if (lines.empty()) throw InputError("b.dta", "is empty");
    input.sampleName = std::string(trimmed(lines[0]));
    input.sampleFirstWl = s.firstWl;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.size() != 1) failAt("b.dta", i, "one value expected");
        const auto v = sampleValue(fields[0]);
        if (!v) failAt("b.dta", i, "\"" + std::string(fields[0]) + "\" is not a number");
        // The fit squares and sums these: a value far beyond any protein's
        // would overflow into fractions that are not numbers.
        if (std::fabs(*v) > MaxDeltaEpsilon)
            failAt("b.dta", i,
                   "\"" + std::string(fields[0]) + "\" lies beyond +-1000 delta-epsilon, " +
                       "which no protein's spectrum reaches");
        input.sample.push_back(*v);
    }
    if (static_cast<int>(input.sample.size()) != s.pointCount)
        throw InputError("b.dta", "holds " + std::to_string(input.sample.size()) +
                                      " values, n.dta says " + std::to_string(s.pointCount));
}

void readReferenceSpectra(const std::string& text, const Settings& s, VarselecInput& input) {
    input.referenceFirstWl = std::max(ReferenceFirstWl, input.sampleFirstWl);
    const int lastWl = std::min(ReferenceLastWl, input.sampleLastWl());
    if (lastWl < input.referenceFirstWl)
        throw InputError(
            "s.dta", "no usable wavelength: the spectrum (" + std::to_string(input.sampleFirstWl) +
                         " to " + std::to_string(input.sampleLastWl()) +
                         " nm) and the reference proteins (" + std::to_string(ReferenceFirstWl) +
                         " to " + std::to_string(ReferenceLastWl) + " nm) do not overlap");
    const std::size_t values = static_cast<std::size_t>(lastWl - input.referenceFirstWl + 1);
    const std::vector<std::string_view> lines = contentLines(text);
    const std::size_t expected = static_cast<std::size_t>(s.referenceCount) * (values + 1);
    if (lines.size() != expected)
        throw InputError("s.dta", "holds " + std::to_string(lines.size()) + " lines, not " +
                                      std::to_string(s.referenceCount) +
                                      " proteins of a name line and " + std::to_string(values) +
                                      " value lines (" + std::to_string(input.referenceFirstWl) +
                                      " to " + std::to_string(lastWl) + " nm)");
    std::size_t at = 0;
    for (int p = 0; p < s.referenceCount; ++p) {
        ReferenceProtein protein;
        protein.name = std::string(trimmed(lines[at++]));
        for (std::size_t j = 0; j < values; ++j, ++at) {
            const int wl = input.referenceFirstWl + static_cast<int>(j);
            const auto fields = splitFields(lines[at]);
            if (fields.size() != 2 || parseNumber(fields[0]) != static_cast<double>(wl))
                failAt("s.dta", at,
                       "\"<wavelength> <value>\" for " + std::to_string(wl) + " nm expected (" +
                           protein.name + ")");
            if (fields[1] == Unmeasured) {
                protein.deltaEpsilon.push_back(std::nullopt);
                continue;
            }
            const auto v = parseNumber(fields[1]);
            if (!v) failAt("s.dta", at, "\"" + std::string(fields[1]) + "\" is not a number");
            protein.deltaEpsilon.push_back(*v);
        }
        input.references.push_back(std::move(protein));
    }
}

void readStructures(const std::string& text, VarselecInput& input) {
    const std::vector<std::string_view> lines = contentLines(text);
    constexpr std::size_t heading = 2;
    const std::size_t count = lines.size() < heading ? 0 : lines.size() - heading;
    if (count != input.references.size())
        throw InputError("ss.ori", "holds " + std::to_string(count) + " proteins, s.dta " +
                                       std::to_string(input.references.size()) +
                                       ": the two do not belong together");
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t at = heading + p;
        const std::string_view line = lines[at];
        const auto fields = splitFields(line);
        if (fields.size() < 1 + ClassCount || parseNumber(fields[0]) != static_cast<double>(p + 1))
            failAt("ss.ori", at, "\"" + std::to_string(p + 1) + "\" and five fractions expected");
        ReferenceProtein& protein = input.references[p];
        for (int c = 0; c < ClassCount; ++c) {
            const auto f = parseNumber(fields[1 + c]);
            if (!f) failAt("ss.ori", at, "\"" + std::string(fields[1 + c]) + "\" is not a number");
            protein.fractions[c] = *f;
        }
        const std::string_view last = fields[ClassCount];
        const std::size_t nameAt =
            static_cast<std::size_t>(last.data() + last.size() - line.data());
        const std::string_view name = trimmed(line.substr(nameAt));
        if (name != protein.name)
            failAt("ss.ori", at,
                   "protein " + std::to_string(p + 1) + " is \"" + std::string(name) +
                       "\" here and \"" + protein.name +
                       "\" in s.dta: s.ori and ss.ori do not belong together");
    }
}

void readChoice(const std::string& text, const Settings& s, VarselecInput& input) {
    NumberStream in("comctl.dta", text);
    const int n =
        static_cast<int>(in.nextCount("the number of chosen proteins", 1, s.referenceCount));
    input.kept = static_cast<int>(in.nextCount("the number of proteins kept in each fit", 0, n));
    in.nextCount("the option", INT_MIN, INT_MAX);
    const long count = in.nextCount("the number of combinations", 0, LONG_MAX / 2);
    for (int i = 0; i < n; ++i) {
        const int protein = static_cast<int>(in.nextCount("a protein number", 1, s.referenceCount));
        if (std::find(input.chosen.begin(), input.chosen.end(), protein - 1) != input.chosen.end())
            in.fail("protein " + std::to_string(protein) + " is chosen twice");
        input.chosen.push_back(protein - 1);
    }
    if (!in.atEnd()) in.fail("more protein numbers than the " + std::to_string(n) + " chosen");
    std::sort(input.chosen.begin(), input.chosen.end());
    if (input.kept < s.singularVectors)
        throw InputError("comctl.dta", "too few proteins: each fit keeps " +
                                           std::to_string(input.kept) + ", fewer than the " +
                                           std::to_string(s.singularVectors) +
                                           " singular vectors of n.dta");
    const std::optional<long> expected = combinationCount(n, input.kept);
    if (!expected)
        throw InputError("comctl.dta", "keeping " + std::to_string(input.kept) + " of " +
                                           std::to_string(n) + " proteins gives more than " +
                                           std::to_string(MaxCombinations) + " combinations");
    if (count != *expected)
        throw InputError("comctl.dta", "the number of combinations is " + std::to_string(count) +
                                           ", but keeping " + std::to_string(input.kept) + " of " +
                                           std::to_string(n) + " proteins gives " +
                                           std::to_string(*expected));
    input.combinations = count;
}

}  // namespace

std::optional<long> combinationCount(int n, int k) {
    if (k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    long c = 1;
    for (int i = 1; i <= k; ++i) {
        // c * (n - k + i) / i is exact at every step: c is (n - k + i - 1) choose (i - 1).
        c = c * (n - k + i) / i;
        if (c > MaxCombinations) return std::nullopt;
    }
    return c;
}

VarselecInput parseVarselecInput(const InputTexts& texts) {
    const Settings settings = readSettings(texts.nDta);
    VarselecInput input;
    input.singularVectors = settings.singularVectors;
    readSample(texts.bDta, settings, input);
    readReferenceSpectra(texts.sDta, settings, input);
    readStructures(texts.ssOri, input);
    readChoice(texts.comctl, settings, input);
    return input;
}

VarselecInput readVarselecInput() {
    using methods::findDataFile;
    using methods::readInputFile;
    InputTexts t;
    t.nDta = readInputFile(findDataFile("n.dta"));
    t.bDta = readInputFile(findDataFile("b.dta"));
    t.sDta = readInputFile(findDataFile("s.dta"));
    t.comctl = readInputFile(findDataFile("comctl.dta"));
    t.ssOri = readInputFile(findDataFile("ss.ori"));
    return parseVarselecInput(t);
}

}  // namespace ellipton::varslc1
