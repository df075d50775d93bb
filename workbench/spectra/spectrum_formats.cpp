// The four spectrum readers, the format table and the shared resampling.
//
// Every value that reaches a spectrum comes from the file being read, at the
// wavelength that file gives it: a file that holds fewer values than its header
// announces ends at its last value, and one that holds none is a read error.
#include "workbench/spectra/spectrum_formats.h"

#include "workbench/spectra/instrument_loading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include "workbench/spectra/unit_conversion.h"
#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {

// The tables of the instrument readers: raw values and header plus data lines.
constexpr int MaxRawValues = 4096;
constexpr int MaxFileLines = 5200;

// What a header may sensibly give. Circular dichroism is measured between the
// vacuum ultraviolet (synchrotron beamlines reach about 120 nm) and the near
// infrared; a step finer than a thousandth of a nanometre or coarser than 100 nm
// is no scan of a spectrum, and would place the values at wavelengths the
// instrument never measured.
constexpr double MinWavelength = 100;
constexpr double MaxWavelength = 2000;
constexpr double MinStep = 0.001;
constexpr double MaxStep = 100;

constexpr const char* ElpSpacing =
    "An ELP file lists consecutive ascending wavelengths, one nanometre apart";
constexpr const char* ZeroStep = "the wavelength step is 0";
constexpr const char* UnrecognizedUnit =
    "Unrecognized unity, please convert your data as ELP files";

std::string Announces(int count) {
    return "the file announces " + std::to_string(count) +
           " values, more than the workbench holds (1000 points, 4096 values, 5200 lines)";
}

bool ContainsText(std::string_view line, std::string_view what) {
    return line.find(what) != std::string_view::npos;
}

void RequireSomeValue(std::size_t valuesRead) {
    if (valuesRead < 1) throw UnexpectedEnd("the file holds no data value");
}

// Whether a text starts with a number, as NumericValue reads it (blanks, tabs and
// line feeds anywhere ignored): a sign, then a digit or a point and a digit.
bool HoldsNumber(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') t += c;
    std::size_t i = t.size() > 0 && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
}

// Whether a text names a value that is no finite number ("NaN", "-inf"), which a
// reader must not take for text that ends its data.
bool NamesNonFinite(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::string word;
    for (; i < text.size() && word.size() < 3; ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return word == "nan" || word == "inf";
}

// A field the reader uses, with the line it stands on: its number is taken only
// when it holds a finite one. The rule that a text with no number reads as 0 is
// for dialog texts and fields nothing uses; here it would put a value the file
// never gave into the spectrum.
struct Field {
    std::string text;
    int line = 0;
};

Field NextTextField(TextReader& in) {
    std::string text = in.readTextField();
    return {std::move(text), in.lastLine()};
}

Field NextNumberField(TextReader& in) {
    std::string text = in.readNumberField();
    return {std::move(text), in.lastLine()};
}

// The field's number: NoNumber (saying what the field should hold) when it holds
// none, ValueOutOfRange when it is beyond a double, either placed at its line.
template <class NoNumber>
double FiniteNumber(const Field& f, const char* what) {
    if (!HoldsNumber(f.text))
        throw NoNumber(std::string(what) + ", not \"" + f.text + "\"", f.line);
    try {
        return NumericValue(f.text);
    } catch (ParseError& e) {
        e.place(f.line);
        throw;
    }
}

// A wavelength outside the sensible range is out of range, as one beyond 16 bits.
int Wavelength(const Field& f) {
    const double wl = FiniteNumber<ValueOutOfRange>(f, "a wavelength in nm");
    if (wl < MinWavelength || wl > MaxWavelength)
        throw ValueOutOfRange("the wavelength " + f.text + " nm is outside 100 to 2000 nm", f.line);
    return ToInt16(wl);
}

// A step too fine to divide by is refused as a step of 0; one beyond the range
// as out of range. A step of 0 and a negative one are left to the resampling,
// which refuses them.
double Step(const Field& f) {
    const double step = FiniteNumber<ZeroDivisor>(f, "a wavelength step in nm");
    const double size = std::fabs(step);
    if (size != 0 && size < MinStep)
        throw ZeroDivisor("the wavelength step " + f.text + " nm is finer than 0.001 nm", f.line);
    if (size > MaxStep)
        throw ValueOutOfRange("the wavelength step " + f.text + " nm is above 100 nm", f.line);
    return step;
}

// A data value that is empty, text, NaN or infinite is invalid.
double DataValue(const Field& f) {
    return FiniteNumber<InvalidValue>(f, "a data value");
}

void SkipLines(TextReader& in, int count) {
    for (int k = 0; k < count; ++k) in.readLine();
}

LoadError Refusal(std::string text, MsgIcon icon = MsgIcon::None) {
    return LoadError{{UserMessage{std::move(text), icon}}};
}

// --- CD6 -------------------------------------------------------------------

SpectrumUnit Cd6Unit(const std::string& unitText) {
    static const std::array<std::pair<std::string_view, SpectrumUnit>, 5> table = {{
        {"\x5B\xE9\x5D", SpectrumUnit::MeanResidueEllipticity},
        {"[=E9]", SpectrumUnit::MeanResidueEllipticity},
        {"\x7F\x41", SpectrumUnit::DeltaA},
        {"\xE9\x20\x28\x64\x65\x67\x29", SpectrumUnit::ThetaDegrees},
        {"\x7F\xEE", SpectrumUnit::DeltaEpsilon},
    }};
    for (const auto& [text, unit] : table)
        if (unitText == text) return unit;
    return SpectrumUnit::Unknown;
}

LoadResult ReadCd6(std::string_view content, ReadContext& ctx) {
    TextReader in = TextReader::over(content);
    RawSpectrum raw;
    raw.countsIntervals = true;
    SkipLines(in, 21);
    raw.unit = Cd6Unit(in.readTextField());
    SkipLines(in, 82);
    raw.parameters.residueConc = NumericValue(in.readTextField());
    SkipLines(in, 2);
    raw.parameters.cellWidth = NumericValue(in.readLine());
    SkipLines(in, 9);
    raw.firstWavelength = Wavelength(NextTextField(in));
    // The header counts intervals: the data hold that many values and one more.
    ctx.pointCount = ToInt16(NumericValue(in.readTextField()));
    raw.step = Step(NextTextField(in));
    for (int k = 0; k < 36; ++k) in.readTextField();

    if (raw.unit != SpectrumUnit::MeanResidueEllipticity) {
        const auto confirmed = ctx.unitDialog.ask(raw.parameters);
        if (!confirmed) return LoadError{};
        raw.parameters = *confirmed;
    }

    const int announced = ctx.pointCount + 1;
    if (announced > MaxRawValues || 156 + announced > MaxFileLines)
        throw TooManyValues(Announces(announced));
    while (static_cast<int>(raw.values.size()) < announced && !in.onlyBlanksLeft())
        raw.values.push_back(DataValue(NextTextField(in)));
    RequireSomeValue(raw.values.size());
    ctx.pointCount = static_cast<int>(raw.values.size()) - 1;
    return ResampleToSpectrum(raw);
}

// --- RUBISDATA2 ------------------------------------------------------------

// A data line without its comment ("-12,5 # note"), with decimal commas made points.
Field NextRubisdata2Line(TextReader& in) {
    std::string line = in.readLine();
    const auto hash = line.rfind('#');
    if (hash != std::string::npos && hash + 1 >= 3) line.erase(hash);
    std::replace(line.begin(), line.end(), ',', '.');
    return {std::move(line), in.lastLine()};
}

// Whether any of the next lines (at most count) holds a number; in is not moved on.
bool Rubisdata2ValuesFollow(TextReader in, int count) {
    for (int k = 0; k < count && !in.eof(); ++k)
        if (HoldsNumber(NextRubisdata2Line(in).text)) return true;
    return false;
}

LoadResult ReadRubisdata2(std::string_view content, ReadContext& ctx) {
    TextReader in = TextReader::over(content);
    RawSpectrum raw;
    for (int k = 1; k <= 23; ++k) in.readTextField();
    // Checked when they are used, after the unit and the data.
    const Field start = NextTextField(in);
    in.readTextField();
    const Field step = NextTextField(in);
    ctx.pointCount = ToInt16(NumericValue(in.readTextField()));

    while (!ContainsText(in.readLine(), "Block #1 parameters")) {
    }
    const double unitValue = NumericValue(in.readTextField().substr(0, 4));
    static const std::array<std::pair<int, const char*>, 4> refusals = {{
        {140, "           Data in Delta A "},
        {141, "           Data in Delta Epsilon "},
        {142, "           Data in Theta in Deg"},
        {143, "           Data in Theta in mDeg"},
    }};
    for (const auto& [code, text] : refusals)
        if (unitValue == code)
            return Refusal(std::string(text) + "\r\n\r\n\r\n" +
                           "Please convert your data in Molar ellipticity Deg.M-1.cm-1 with CDmax");
    if (unitValue == 144) raw.unit = SpectrumUnit::MeanResidueEllipticity;

    while (!in.eof() && !ContainsText(in.readLine(), "Spectrum #1 : Region 1 : Bloc 1 data:")) {
    }

    if (ctx.pointCount > MaxRawValues || ctx.pointCount > MaxFileLines)
        throw TooManyValues(Announces(ctx.pointCount));
    while (static_cast<int>(raw.values.size()) < ctx.pointCount && !in.eof()) {
        const Field line = NextRubisdata2Line(in);
        // The data end at the last number supplied: an empty line, a blank one or
        // a footer after them is no value. A value the file damaged is no end.
        if (!HoldsNumber(line.text)) {
            const int linesLeft = ctx.pointCount - static_cast<int>(raw.values.size()) - 1;
            if (NamesNonFinite(line.text) || Rubisdata2ValuesFollow(in, linesLeft))
                throw InvalidValue("a data value, not \"" + line.text + "\"", line.line);
            break;
        }
        raw.values.push_back(DataValue(line));
    }
    RequireSomeValue(raw.values.size());
    ctx.pointCount = static_cast<int>(raw.values.size());
    // A file in a unit the workbench does not read is refused before its header
    // wavelengths are used.
    if (raw.unit == SpectrumUnit::Unknown) return Refusal(UnrecognizedUnit, MsgIcon::Critical);
    raw.firstWavelength = Wavelength(start);
    raw.step = Step(step);
    return ResampleToSpectrum(raw);
}

// --- JCD -------------------------------------------------------------------

// The value of a JCD data line (wavelength, tab, value, tab, ...). The line must
// stand at the wavelength the header gives it and carry its value field: the
// values are placed by the header, so a line that disagrees would put its value
// at another wavelength. A line without a tab or one that disagrees is invalid.
double JcdValue(const std::string& line, int lineNo, double wavelength, double step) {
    const std::size_t first = line.find('\t');
    if (first == std::string::npos) throw InvalidValue("a data line without a tab");
    const std::size_t last = line.rfind('\t');
    if (last == first) throw InvalidValue("a data line without its value field", lineNo);
    const double given =
        FiniteNumber<InvalidValue>({line.substr(0, first), lineNo}, "a wavelength");
    if (std::fabs(given - wavelength) >= std::fabs(step) / 2)
        throw InvalidValue("the line stands at" + NumberText(given) +
                               " nm where the header places it at" + NumberText(wavelength) + " nm",
                           lineNo);
    return DataValue({line.substr(first, last - first), lineNo});
}

LoadResult ReadJcd(std::string_view content, ReadContext& ctx) {
    TextReader in = TextReader::over(content);
    RawSpectrum raw;
    raw.countsIntervals = true;
    std::array<std::string, 24> header;
    for (int k = 1; k <= 23; ++k) {
        header[k] = in.readLine();
        const std::string& line = header[k];
        if (ContainsText(line, "Mol. Ellip.") && ContainsText(line, "Data mode"))
            raw.unit = SpectrumUnit::MeanResidueEllipticity;
        else if (ContainsText(line, "CD") && ContainsText(line, "Data mode"))
            raw.unit = SpectrumUnit::DeltaEpsilon;
    }
    if (raw.unit != SpectrumUnit::MeanResidueEllipticity)
        return Refusal("You must convert your data into mean molecular ellipticity");

    const int wlEnd = Wavelength({Chars(header[14], 8, 11), 14});
    const int wlStart = Wavelength({Chars(header[15], 7, 10), 15});
    raw.step = Step({Chars(header[16], 15, 34), 16});
    raw.parameters.residueConc = MiddleFieldValue(header[5], "\t");
    raw.parameters.cellWidth = 10 * MiddleFieldValue(header[4], "\t");
    if (raw.step == 0) throw ZeroDivisor(ZeroStep);
    ctx.pointCount = ToInt16((wlEnd - wlStart) / raw.step);

    // The data run from the header's last wavelength down to its first: that
    // many intervals, so one line more.
    const int announced = ctx.pointCount + 1;
    if (announced > MaxRawValues || announced > MaxFileLines)
        throw TooManyValues(Announces(announced));
    std::vector<double> fromLongEnd;
    while (static_cast<int>(fromLongEnd.size()) < std::max(announced, 0) && !in.eof()) {
        const double wavelength = wlEnd - static_cast<double>(fromLongEnd.size()) * raw.step;
        const std::string line = in.readLine();
        fromLongEnd.push_back(JcdValue(line, in.lastLine(), wavelength, raw.step));
    }
    std::size_t read = fromLongEnd.size();
    RequireSomeValue(read);
    // A short file ends at its last line; its first wavelength must stay on the
    // whole-nanometre grid, so an odd lowest value goes.
    while (read > 1 && std::fabs((read - 1) * raw.step - std::round((read - 1) * raw.step)) > 1e-9)
        --read;
    raw.values.assign(fromLongEnd.rbegin() + static_cast<long>(fromLongEnd.size() - read),
                      fromLongEnd.rend());
    raw.firstWavelength = ToInt16(wlEnd - std::round((read - 1) * raw.step));
    ctx.pointCount = static_cast<int>(read) - 1;
    return ResampleToSpectrum(raw);
}

// --- ELP -------------------------------------------------------------------

LoadResult ReadElp(std::string_view content, ReadContext& ctx) {
    TextReader in = TextReader::over(content);
    in.readLine();  // a free title
    ctx.pointCount = in.readInteger();
    in.readTextField();  // the unit text, always mean residue ellipticity
    if (ctx.pointCount > MaxPoints) throw TooManyValues(Announces(ctx.pointCount));

    Spectrum sp;
    sp.originalUnit = SpectrumUnit::ElpFile;
    NanometreGrid& grid = sp.perNanometre;
    while (grid.size() < ctx.pointCount && !in.onlyBlanksLeft()) {
        const Field wl = NextNumberField(in);
        if (in.onlyBlanksLeft()) break;  // a record without its value is not data
        grid.wavelengths.push_back(Wavelength(wl));
        grid.values.push_back(DataValue(NextNumberField(in)));
    }
    RequireSomeValue(grid.values.size());
    ctx.pointCount = grid.size();
    // The plot places point i at the first wavelength + i nm: anything else would
    // stand at wavelengths the file never gave.
    for (int i = 1; i < grid.size(); ++i)
        if (grid.wavelengths[static_cast<std::size_t>(i)] != grid.first() + i)
            return Refusal(ElpSpacing, MsgIcon::Critical);
    sp.firstWavelength = grid.first();
    sp.lastWavelength = grid.last();
    sp.step = 1;
    sp.values = grid.values;
    return sp;
}

// --- Recognition -----------------------------------------------------------

// The first two lines of a file (fewer than two is UnexpectedEnd).
std::pair<std::string, std::string> FirstTwoLines(std::string_view content) {
    TextReader head =
        TextReader::over(content.substr(0, std::min<std::size_t>(content.size(), 4096)));
    std::string line1 = head.readLine();
    std::string line2 = head.readLine();
    return {std::move(line1), std::move(line2)};
}

bool IsRubisdata2(std::string_view content) {
    return FirstTwoLines(content).second == "RUBISDATA2";
}

bool IsCd6(std::string_view content) {
    const auto [line1, line2] = FirstTwoLines(content);
    return line2 != "RUBISDATA2" && ContainsText(line1, "CD6");
}

bool AnyContent(std::string_view) {
    return true;
}

constexpr const char* AscFilter = "J.Yvon CD6 or CDMAX ASCII (*.ASC)|*.ASC";

// The instrument and table formats follow the four above, recognised by their
// content alone.
template <std::size_t I>
SpectrumFormat InstrumentEntry() {
    const InstrumentFormat& f = InstrumentFormats()[I];
    return {f.name, "", f.filter, f.probe, &ReadInstrumentFormat<I>};
}

const std::array<SpectrumFormat, 11> Formats = {{
    {"RUBISDATA2", "ASC", AscFilter, &IsRubisdata2, &ReadRubisdata2},
    {"CD6", "ASC", AscFilter, &IsCd6, &ReadCd6},
    {"ELP", "ELP", "Ellipton files (*.ELP)|*.ELP", &AnyContent, &ReadElp},
    {"JCD", "JCD", "JCD tab-separated files (*.JCD)|*.JCD", &AnyContent, &ReadJcd},
    InstrumentEntry<0>(),
    InstrumentEntry<1>(),
    InstrumentEntry<2>(),
    InstrumentEntry<3>(),
    InstrumentEntry<4>(),
    InstrumentEntry<5>(),
    InstrumentEntry<6>(),
}};
static_assert(Formats.size() == 4 + 7, "one entry per instrument format");

// The extension after the name's last dot, without it ("kelp" has none).
std::string UpperExtension(std::string_view fileName) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

}  // namespace

std::span<const SpectrumFormat> SpectrumFormats() {
    return Formats;
}

std::string OpenDialogFilter() {
    std::string perFormat;
    std::vector<std::string> patterns;
    for (const auto& f : Formats) {
        if (ContainsText(perFormat, f.filter)) continue;
        if (!perFormat.empty()) perFormat += "|";
        perFormat += f.filter;
        // The patterns follow the bar; several are separated by semicolons.
        const std::string_view filter = f.filter;
        std::string_view rest = filter.substr(filter.find('|') + 1);
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(';'), rest.size());
            const std::string pattern(rest.substr(0, end));
            if (pattern != "*" &&
                std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
                patterns.push_back(pattern);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    // The dialog shows the patterns after the description itself.
    std::string matched;
    for (const auto& p : patterns) matched += (matched.empty() ? "" : ";") + p;
    std::string filter = std::string(AllSpectrumFilesFilter) + "|" + matched + "|" + perFormat;
    // Instrument files carry many names; their content decides.
    if (!ContainsText(filter, AllFilesFilter)) filter += std::string("|") + AllFilesFilter;
    return filter;
}

bool HasSpectrumExtension(std::string_view fileName) {
    const std::string ext = UpperExtension(fileName);
    return std::any_of(Formats.begin(), Formats.end(), [&](const SpectrumFormat& f) {
        return *f.extension != '\0' && ext == f.extension;
    });
}

const SpectrumFormat* RecognizeFormat(std::string_view fileName, std::string_view content) {
    const std::string ext = UpperExtension(fileName);
    // A name the four documented formats claim is theirs alone, with their
    // messages; any other name is recognised by its content.
    const bool claimed = HasSpectrumExtension(fileName);
    for (const auto& f : Formats) {
        const bool byContent = *f.extension == '\0';
        if (byContent ? !claimed && f.probe(content) : ext == f.extension && f.probe(content))
            return &f;
    }
    return nullptr;
}

LoadResult ResampleToSpectrum(const RawSpectrum& raw) {
    if (raw.step == 0) throw ZeroDivisor(ZeroStep);
    // A descending step would place even a single value's spectrum backwards.
    if (raw.step < 0) throw InvalidValue("the wavelength step is negative");
    const bool known = raw.unit != SpectrumUnit::Unknown;
    auto converted = [&](double v) { return ConvertToMre(v, raw.unit, raw.parameters); };

    const int m = static_cast<int>(raw.values.size());
    const int wlEnd = ToInt16(raw.firstWavelength + std::trunc((m - 1) * raw.step));
    const int gridPoints = wlEnd - raw.firstWavelength + 1;
    if (gridPoints < 1) throw InvalidValue("the wavelengths run backwards");

    Spectrum sp;
    sp.originalUnit = raw.unit;
    // Only units that were converted with them make the cell values known.
    if (raw.unit == SpectrumUnit::DeltaA || raw.unit == SpectrumUnit::ThetaDegrees ||
        raw.unit == SpectrumUnit::Millidegrees)
        sp.cell = SampleCell{raw.parameters.cellWidth, raw.parameters.residueConc};
    NanometreGrid& grid = sp.perNanometre;
    for (int i = 1; i <= gridPoints; ++i) {
        const double r = RoundHalfEven((i - 1) / raw.step + 1);
        if (r > m) break;  // never a value the file did not give
        if (i > MaxPoints) throw TooManyValues(Announces(gridPoints));
        grid.wavelengths.push_back(raw.firstWavelength + i - 1);
        grid.values.push_back(known ? converted(raw.values[static_cast<std::size_t>(r) - 1]) : 0);
    }

    const int kept = raw.countsIntervals ? m - 1 : m;
    // A file that counts intervals and gives one value supplies no point.
    if (kept < 1) throw UnexpectedEnd("the file holds one value, and its header counts intervals");
    if (!known) return Refusal(UnrecognizedUnit, MsgIcon::Critical);
    if (kept > MaxPoints) throw TooManyValues(Announces(kept));
    for (int i = 0; i < kept; ++i)
        sp.values.push_back(converted(raw.values[static_cast<std::size_t>(i)]));
    sp.firstWavelength = grid.first();
    sp.lastWavelength = grid.last();
    sp.step = raw.step;
    return sp;
}

double MiddleFieldValue(std::string_view line, std::string_view sep) {
    const auto first = line.find(sep);
    if (first == std::string_view::npos) throw InvalidValue("a header line without its separator");
    const auto last = line.rfind(sep);
    if (last == first) return 0;
    return NumericValue(line.substr(first, last - first));
}

}  // namespace ellipton
