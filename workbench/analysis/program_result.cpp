// RESULT.TSV written and read: numbers by to_chars/from_chars, so neither
// side depends on the locale and a value read back is the value written.
#include "workbench/analysis/program_result.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace ellipton {

namespace {

constexpr std::string_view Header = "ellipton-result";
constexpr std::string_view Version = "1";

std::string NumberText(double v) {
    if (!std::isfinite(v)) throw std::invalid_argument("a result value is not finite");
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return std::string(text, end);
}

// A note or class name kept on its one line and field.
std::string FieldText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

double NumberField(std::string_view field, int line) {
    double v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v))
        throw ProgramResultError(line, "\"" + std::string(field) + "\" is not a number");
    return v;
}

void NeedFields(const std::vector<std::string_view>& fields, std::size_t n, int line) {
    if (fields.size() != n)
        throw ProgramResultError(
            line, "\"" + std::string(fields[0]) + "\" needs " + std::to_string(n - 1) + " values");
}

}  // namespace

std::optional<double> ProgramResult::fraction(std::string_view name) const {
    for (const ClassFraction& f : fractions)
        if (f.name == name) return f.value;
    return std::nullopt;
}

void AddClassFractions(ProgramResult& result, const std::vector<MethodClass>& classes,
                       const std::vector<double>& values) {
    for (const char* shared : {"helix", "sheet", "turn", "pp2", "other"}) {
        double sum = 0;
        bool present = false;
        for (std::size_t j = 0; j < classes.size() && j < values.size(); ++j)
            if (classes[j].shared == shared) {
                sum += values[j];
                present = true;
            }
        if (present) result.add(shared, sum);
    }
    for (std::size_t j = 0; j < classes.size() && j < values.size(); ++j)
        if (classes[j].own != classes[j].shared) result.add(classes[j].own, values[j]);
}

void SetFit(ProgramResult& result, FittedSpectrum fitted) {
    result.fitted = std::move(fitted);
    const double q = Nrmsd(result.fitted);
    result.nrmsd = std::isfinite(q) ? std::optional<double>(q) : std::nullopt;
}

ProgramResultError::ProgramResultError(int line, const std::string& what)
    : std::runtime_error(std::string(ProgramResultFileName) + " line " + std::to_string(line) +
                         ": " + what),
      line_(line) {}

std::string ProgramResultText(const ProgramResult& r) {
    std::string out = std::string(Header) + "\t" + std::string(Version) + "\n";
    out += "program\t" + FieldText(r.program) + "\n";
    for (const ClassFraction& f : r.fractions)
        out += "fraction\t" + FieldText(f.name) + "\t" + NumberText(f.value) + "\n";
    if (r.nrmsd) out += "nrmsd\t" + NumberText(*r.nrmsd) + "\n";
    const FittedSpectrum& s = r.fitted;
    for (std::size_t i = 0; i < s.wavelengths.size(); ++i)
        out += "point\t" + std::to_string(s.wavelengths[i]) + "\t" + NumberText(s.measured.at(i)) +
               "\t" + NumberText(s.fitted.at(i)) + "\n";
    if (!r.note.empty()) out += "note\t" + FieldText(r.note) + "\n";
    return out;
}

ProgramResult ReadProgramResult(std::string_view text) {
    ProgramResult r;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool headed = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Fields(line);
        if (!headed) {
            if (f[0] != Header) throw ProgramResultError(number, "not an Ellipton program result");
            headed = true;
        } else if (f[0] == "program") {
            NeedFields(f, 2, number);
            r.program = f[1];
        } else if (f[0] == "fraction") {
            NeedFields(f, 3, number);
            r.add(std::string(f[1]), NumberField(f[2], number));
        } else if (f[0] == "nrmsd") {
            NeedFields(f, 2, number);
            r.nrmsd = NumberField(f[1], number);
        } else if (f[0] == "point") {
            NeedFields(f, 4, number);
            const double nm = NumberField(f[1], number);
            if (nm != std::floor(nm) || std::fabs(nm) > 1e6)
                throw ProgramResultError(number, "a wavelength is a whole number of nanometres");
            r.fitted.wavelengths.push_back(static_cast<int>(nm));
            r.fitted.measured.push_back(NumberField(f[2], number));
            r.fitted.fitted.push_back(NumberField(f[3], number));
        } else if (f[0] == "note") {
            r.note = line.substr(5);
        }
    }
    if (!headed) throw ProgramResultError(1, "not an Ellipton program result");
    return r;
}

}  // namespace ellipton
