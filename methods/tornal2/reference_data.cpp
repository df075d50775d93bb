#include "methods/tornal2/reference_data.h"

#include <cmath>

#include "methods/common/input_error.h"
#include "methods/common/text_input.h"
#include "methods/tornal2/test_dat.h"

namespace ellipton::tornal2 {
namespace {

using methods::InputError;

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// Reads a file line by line, with faults naming the file and the line.
class LineReader {
  public:
    LineReader(std::string file, std::string_view text)
        : file_(std::move(file)), lines_(methods::splitLines(text)) {}

    bool atEnd() const { return next_ >= lines_.size(); }

    std::string_view line(const std::string& what) {
        if (atEnd()) throw InputError(file_, "ends before " + what);
        return lines_[next_++];
    }

    [[noreturn]] void fail(const std::string& fault) const {
        throw InputError(file_, "line " + std::to_string(next_) + ": " + fault);
    }

    double number(std::string_view field, const std::string& what) const {
        const auto v = methods::parseNumber(field);
        if (!v) fail("\"" + std::string(field) + "\" is not a number (" + what + ")");
        if (std::fabs(*v) > MaxMagnitude)
            fail(std::string(field) + " is out of range (" + what + ")");
        return *v;
    }

    int whole(std::string_view field, const std::string& what, int min, int max) const {
        const double v = number(field, what);
        if (v != std::floor(v) || v < min || v > max)
            fail(what + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not " + std::string(field));
        return static_cast<int>(v);
    }

    // The fields of the next line, which must hold exactly `count` of them.
    std::vector<std::string_view> fields(std::size_t count, const std::string& what) {
        const auto f = methods::splitFields(line(what));
        if (f.size() != count)
            fail("holds " + std::to_string(f.size()) + " fields where " + std::to_string(count) +
                 " are expected (" + what + ")");
        return f;
    }

  private:
    std::string file_;
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

// The code of a protein: the first word of its line.
std::string codeOf(LineReader& in, std::string_view line) {
    const auto f = methods::splitFields(line);
    if (f.empty()) in.fail("a protein line without a code");
    return std::string(f.front());
}

// The name of a protein: what follows its code on its line.
std::string nameAfterCode(std::string_view line) {
    const std::string whole = trimmed(line);
    const auto gap = whole.find_first_of(" \t");
    return gap == std::string::npos ? std::string() : trimmed(std::string_view(whole).substr(gap));
}

void expectOnlyBlankLines(LineReader& in, int count) {
    while (!in.atEnd())
        if (!trimmed(in.line("")).empty())
            in.fail("more proteins than the " + std::to_string(count) + " announced on line 2");
}

}  // namespace

ReferenceSpectra parseReferenceSpectra(const std::string& file, std::string_view text) {
    LineReader in(file, text);
    ReferenceSpectra r;
    r.file = file;
    r.title = trimmed(in.line("its title"));
    const auto head = in.fields(3, "protein count, longest and shortest wavelength");
    const int count = in.whole(head[0], "the protein count", 1, MaxReferences);
    r.longWl = in.whole(head[1], "the longest wavelength", 1, 10000);
    r.shortWl = in.whole(head[2], "the shortest wavelength", 1, 10000);
    if (r.shortWl > r.longWl) in.fail("the longest wavelength comes first");
    const int points = r.longWl - r.shortWl + 1;
    if (points > MaxPoints)
        in.fail("spans " + std::to_string(points) + " wavelengths; at most " +
                std::to_string(MaxPoints) + " are possible");
    for (int p = 0; p < count; ++p) {
        const std::string what =
            "protein " + std::to_string(p + 1) + " of " + std::to_string(count);
        const std::string_view proteinLine = in.line(what);
        r.codes.push_back(codeOf(in, proteinLine));
        r.names.push_back(nameAfterCode(proteinLine));
        std::vector<double> values;
        while (static_cast<int>(values.size()) < points) {
            for (std::string_view field : methods::splitFields(in.line("the values of " + what))) {
                if (static_cast<int>(values.size()) == points)
                    in.fail("more than " + std::to_string(points) + " values for " +
                            r.codes.back());
                values.push_back(in.number(field, "CD value of " + r.codes.back()));
            }
        }
        r.values.push_back(std::move(values));
    }
    expectOnlyBlankLines(in, count);
    return r;
}

StructureModel parseStructureModel(const std::string& file, std::string_view text) {
    LineReader in(file, text);
    StructureModel m;
    m.file = file;
    m.title = trimmed(in.line("its title"));
    const auto head = in.fields(2, "protein count and class count");
    const int count = in.whole(head[0], "the protein count", 1, MaxReferences);
    const int classes = in.whole(head[1], "the class count", 1, MaxClasses);
    for (std::string_view label : in.fields(classes, "the class labels"))
        m.labels.emplace_back(label);
    for (std::string_view column : in.fields(classes, "the summary column of each class"))
        m.summaryColumns.push_back(in.whole(column, "a summary column", 1, SummaryColumns));
    for (int p = 0; p < count; ++p) {
        const auto f = in.fields(1 + classes, "protein " + std::to_string(p + 1) + " of " +
                                                  std::to_string(count) + ": code and fractions");
        m.codes.emplace_back(f[0]);
        std::vector<double> fractions;
        for (int j = 1; j <= classes; ++j)
            fractions.push_back(in.number(f[j], "fraction of " + m.codes.back()));
        m.fractions.push_back(std::move(fractions));
    }
    expectOnlyBlankLines(in, count);
    return m;
}

void checkSameProteins(const ReferenceSpectra& spectra, const StructureModel& model) {
    if (spectra.codes.size() != model.codes.size())
        throw InputError(model.file, "holds " + std::to_string(model.codes.size()) +
                                         " proteins where " + spectra.file + " holds " +
                                         std::to_string(spectra.codes.size()));
    for (std::size_t p = 0; p < model.codes.size(); ++p)
        if (model.codes[p] != spectra.codes[p])
            throw InputError(model.file, "protein " + std::to_string(p + 1) + " is " +
                                             model.codes[p] + ", in " + spectra.file + " " +
                                             spectra.codes[p]);
}

}  // namespace ellipton::tornal2
