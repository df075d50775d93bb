// The two tables of a reference set, read by what they say and refused at the
// first fault, which the refusal places by file and line.
#include "workbench/refsets/set_tables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"
#include "workbench/state/text_reader.h"

namespace ellipton::refsets {

std::string RefusalText(const ParseError& e) {
    std::string where = e.file();
    if (e.line() > 0) where += (where.empty() ? "line " : ", line ") + std::to_string(e.line());
    return where.empty() ? e.what() : where + ": " + e.what();
}

namespace {

std::string Lower(std::string_view text) {
    std::string s(TrimBlanks(text));
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The lines of a table, without a UTF-8 byte-order mark, each with its number.
struct Line {
    int number;
    std::string_view text;
};

// The comment lines (their text after '#') and the other non-blank lines.
struct TableLines {
    std::vector<Line> comments;
    std::vector<Line> rows;
};

TableLines SplitTable(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TableLines table;
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        ++number;
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) continue;
        if (trimmed.front() == '#')
            table.comments.push_back({number, trimmed.substr(1)});
        else
            table.rows.push_back({number, line});
    }
    return table;
}

// Reads one table: its separator, its header and its rows' fields, refusing
// with the file and line.
class TableReader {
  public:
    explicit TableReader(const TableSource& source) : file_(source.file) {}

    [[noreturn]] void refuse(int line, const std::string& what) const {
        throw ReferenceTableError(file_, line, what);
    }

    // The header's fields; the separator is the character that ends its first
    // field. Empty fields at the end (a spreadsheet's trailing separators) are
    // dropped here and in every row.
    std::vector<std::string> header(const Line& line, const std::string& firstName) {
        const std::string_view text = TrimBlanks(line.text);
        std::size_t end = 0;
        bool quoted = false;
        while (end < text.size() &&
               (quoted || (text[end] != ',' && text[end] != ';' && text[end] != '\t'))) {
            if (text[end] == '"') quoted = !quoted;
            ++end;
        }
        std::string first = Lower(text.substr(0, end));
        first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
        if (first != firstName)
            refuse(line.number, "the first column must be " + firstName + ", not " + Quoted(first));
        if (end == text.size()) refuse(line.number, "the header names no protein column");
        separator_ = text[end] == ';'    ? Separator::Semicolon
                     : text[end] == '\t' ? Separator::Tab
                                         : Separator::Comma;
        std::vector<std::string> names = fields(line);
        width_ = names.size();
        return names;
    }

    std::vector<std::string> fields(const Line& line) const {
        if (std::count(line.text.begin(), line.text.end(), '"') % 2 != 0)
            refuse(line.number, "a double quote is not closed");
        std::vector<std::string> out;
        for (std::string_view f : SplitFields(line.text, separator_)) out.emplace_back(f);
        while (out.size() > width_ && out.back().empty()) out.pop_back();
        if (width_ == 0)
            while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }

    // A row with as many fields as the header.
    std::vector<std::string> row(const Line& line) const {
        std::vector<std::string> f = fields(line);
        if (f.size() != width_)
            refuse(line.number, std::to_string(f.size()) + " fields where the header has " +
                                    std::to_string(width_));
        return f;
    }

    double number(const Line& line, const std::string& field, const std::string& what) const {
        const auto v = ParseNumber(field, DecimalMarkFor(separator_));
        if (!v) refuse(line.number, what + " is not a number: " + Quoted(field));
        return *v;
    }

  private:
    std::string file_;
    Separator separator_ = Separator::Comma;
    std::size_t width_ = 0;
};

bool HasControlCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The unit of the spectra: true for mean residue ellipticity.
bool MeanResidueEllipticity(const TableLines& table, const TableReader& reader) {
    bool mre = false;
    for (const Line& comment : table.comments) {
        const std::string text = Lower(comment.text);
        if (text.rfind("unit", 0) != 0) continue;
        std::string unit = Lower(std::string_view(text).substr(4));
        if (unit.empty() || unit.front() != ':') continue;
        unit = Lower(std::string_view(unit).substr(1));
        if (unit == "mre")
            mre = true;
        else if (unit == "delta-epsilon" || unit == "delta epsilon" || unit == "de")
            mre = false;
        else
            reader.refuse(comment.number, "the unit " + Quoted(unit) +
                                              " is not known: write \"#unit: mre\" for mean "
                                              "residue ellipticity, or no unit for delta-epsilon");
    }
    return mre;
}

struct SpectraTable {
    int headerLine = 0;
    std::vector<std::string> names;
    int firstWl = 0, lastWl = 0;
    std::vector<std::vector<double>> deltaEpsilon;  // [protein][from firstWl falling]
};

SpectraTable ReadSpectra(const TableSource& source) {
    const TableLines table = SplitTable(source.text);
    TableReader reader(source);
    if (table.rows.empty()) reader.refuse(0, "the file holds no table");
    const bool mre = MeanResidueEllipticity(table, reader);
    SpectraTable s;
    s.headerLine = table.rows[0].number;
    std::vector<std::string> header = reader.header(table.rows[0], "wavelength_nm");
    for (std::size_t c = 1; c < header.size(); ++c) {
        if (header[c].empty() || HasControlCharacter(header[c]))
            reader.refuse(s.headerLine, "column " + std::to_string(c + 1) + " has no protein name");
        s.names.push_back(header[c]);
    }
    if (table.rows.size() < 3)
        reader.refuse(s.headerLine, "a spectrum needs at least two wavelengths");

    std::vector<int> wl;
    std::vector<std::vector<double>> values(s.names.size());
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const Line& line = table.rows[r];
        const std::vector<std::string> f = reader.row(line);
        const double w = reader.number(line, f[0], "the wavelength");
        if (w != std::floor(w) || w < 100 || w > 400)
            reader.refuse(line.number, "the wavelength " + f[0] +
                                           " is not a whole number of nanometres from 100 to 400");
        const int here = static_cast<int>(w);
        if (wl.size() >= 1) {
            const int step = wl.size() >= 2 ? wl[1] - wl[0] : here - wl.back();
            if (here == wl.back())
                reader.refuse(line.number,
                              "the wavelength " + std::to_string(here) + " nm appears twice");
            if (std::abs(here - wl.back()) != 1 || here - wl.back() != step)
                reader.refuse(line.number,
                              "a gap in the wavelengths: " + std::to_string(wl.back()) +
                                  " nm is followed by " + std::to_string(here) +
                                  " nm (the rows must go in 1 nm steps, one way)");
        }
        wl.push_back(here);
        for (std::size_t c = 1; c < f.size(); ++c) {
            if (f[c].empty())
                reader.refuse(line.number, "no value for " + Quoted(s.names[c - 1]) + " at " +
                                               std::to_string(here) + " nm");
            double v = reader.number(line, f[c], "the value of " + Quoted(s.names[c - 1]));
            if (mre) v /= MrePerDeltaEpsilon;
            if (std::fabs(v) > LargestDeltaEpsilon)
                reader.refuse(line.number,
                              "the value of " + Quoted(s.names[c - 1]) + " at " +
                                  std::to_string(here) + " nm is " +
                                  CompactNumber(std::round(v * 100) / 100) +
                                  " delta-epsilon, beyond +-100: " +
                                  (mre ? "is it in mean residue ellipticity?"
                                       : "a table in mean residue ellipticity says so with a "
                                         "line \"#unit: mre\""));
            values[c - 1].push_back(v);
        }
    }
    // Held from the longest wavelength down, whichever way the rows go.
    if (wl.front() < wl.back()) {
        std::reverse(wl.begin(), wl.end());
        for (auto& v : values) std::reverse(v.begin(), v.end());
    }
    s.firstWl = wl.front();
    s.lastWl = wl.back();
    s.deltaEpsilon = std::move(values);
    return s;
}

struct FractionRow {
    int line = 0;
    std::string name;
    std::vector<double> fractions;
    std::string kind;
};

struct FractionsTable {
    ClassScheme scheme = ClassScheme::SixClasses;
    std::vector<FractionRow> rows;
};

FractionsTable ReadFractions(const TableSource& source) {
    const TableLines table = SplitTable(source.text);
    TableReader reader(source);
    if (table.rows.empty()) reader.refuse(0, "the file holds no table");
    const Line& headerLine = table.rows[0];
    const std::vector<std::string> header = reader.header(headerLine, "protein");
    std::map<std::string, std::size_t> column;
    for (std::size_t c = 1; c < header.size(); ++c) {
        const std::string name = Lower(header[c]);
        if (!column.emplace(name, c).second)
            reader.refuse(headerLine.number, "the column " + Quoted(name) + " appears twice");
    }
    auto present = [&](ClassScheme scheme) {
        std::vector<std::string> missing;
        for (const std::string& c : ClassColumns(scheme))
            if (!column.count(c)) missing.push_back(c);
        return missing;
    };
    // turn and other belong to both schemes: the split classes or the whole
    // helix and sheet say which one the table is in, and they may not be mixed.
    const bool split = column.count("helix_regular") || column.count("helix_distorted") ||
                       column.count("strand_regular") || column.count("strand_distorted");
    const bool whole = column.count("helix") || column.count("sheet");
    FractionsTable t;
    t.scheme = split ? ClassScheme::SixClasses : ClassScheme::FourClasses;
    const std::vector<std::string> missing = present(t.scheme);
    if ((split && whole) || !missing.empty()) {
        std::string text;
        for (const std::string& m : missing) text += (text.empty() ? "" : ", ") + m;
        reader.refuse(headerLine.number,
                      std::string("the classes must be either helix_regular, helix_distorted, "
                                  "strand_regular, strand_distorted, turn, other or helix, sheet, "
                                  "turn, other") +
                          (split && whole ? " (not both)" : "; missing: " + text));
    }
    const std::vector<std::string>& classes = ClassColumns(t.scheme);
    const auto kind = column.find("kind");
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        const Line& line = table.rows[r];
        const std::vector<std::string> f = reader.row(line);
        FractionRow row;
        row.line = line.number;
        row.name = f[0];
        if (row.name.empty() || HasControlCharacter(row.name))
            reader.refuse(line.number, "the row names no protein");
        double sum = 0;
        for (const std::string& c : classes) {
            const double v = reader.number(line, f[column.at(c)], "the " + c + " fraction");
            if (v < 0 || v > 1)
                reader.refuse(line.number, "the " + c + " fraction of " + Quoted(row.name) +
                                               " is " + f[column.at(c)] + ", outside 0 to 1");
            row.fractions.push_back(v);
            sum += v;
        }
        if (std::fabs(sum - 1) > FractionSumTolerance)
            reader.refuse(line.number, "the fractions of " + Quoted(row.name) + " add up to " +
                                           CompactNumber(std::round(sum * 1000) / 1000) +
                                           ", not 1 within 0.05");
        if (kind != column.end()) row.kind = Lower(f[kind->second]);
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace

ReferenceSet ReadReferenceSet(const TableSource& spectra, const TableSource& fractions,
                              ProteinCount count) {
    const SpectraTable s = ReadSpectra(spectra);
    const FractionsTable f = ReadFractions(fractions);

    // Pairs the n-th fraction row of a name with the n-th spectrum of that name.
    std::map<std::string, std::vector<std::size_t>> columnsOf;
    for (std::size_t p = 0; p < s.names.size(); ++p) columnsOf[s.names[p]].push_back(p);
    std::vector<const FractionRow*> rowOf(s.names.size(), nullptr);
    std::map<std::string, std::size_t> used;
    for (const FractionRow& row : f.rows) {
        const auto it = columnsOf.find(row.name);
        std::size_t& n = used[row.name];
        if (it == columnsOf.end() || n >= it->second.size())
            throw ReferenceTableError(
                fractions.file, row.line,
                "the protein " + Quoted(row.name) + " has no spectrum in " + spectra.file +
                    (it == columnsOf.end() ? "" : " (it has fewer spectra than rows here)"));
        rowOf[it->second[n++]] = &row;
    }
    for (std::size_t p = 0; p < s.names.size(); ++p)
        if (!rowOf[p])
            throw ReferenceTableError(spectra.file, s.headerLine,
                                      "the protein " + Quoted(s.names[p]) + " (column " +
                                          std::to_string(p + 2) + ") has no fractions in " +
                                          fractions.file);
    const int proteins = static_cast<int>(s.names.size());
    if (proteins < count.least || proteins > count.most)
        throw ReferenceTableError(spectra.file, s.headerLine,
                                  std::to_string(proteins) + " proteins: a reference set holds " +
                                      std::to_string(count.least) + " to " +
                                      std::to_string(count.most));

    ReferenceSet set;
    set.scheme = f.scheme;
    set.firstWl = s.firstWl;
    set.lastWl = s.lastWl;
    const std::vector<std::string> codes = ProteinCodes(s.names);
    for (std::size_t p = 0; p < s.names.size(); ++p)
        set.proteins.push_back(
            {s.names[p], codes[p], s.deltaEpsilon[p], rowOf[p]->fractions, rowOf[p]->kind});
    return set;
}

ReferenceSet ReadReferenceSetFiles(const std::string& spectraPath, const std::string& fractionsPath,
                                   ProteinCount count) {
    const std::string spectra = ReadWholeFile(spectraPath);
    const std::string fractions = ReadWholeFile(fractionsPath);
    return ReadReferenceSet({spectra, spectraPath}, {fractions, fractionsPath}, count);
}

}  // namespace ellipton::refsets
