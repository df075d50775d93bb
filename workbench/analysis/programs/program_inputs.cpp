// Input files of the analysis programs.
#include "workbench/analysis/programs/program_inputs.h"

#include <algorithm>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/state/number_text.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {
// The analysed spectrum at one point per nanometre.
const NanometreGrid& Grid(const Spectrum& spectrum) {
    return spectrum.perNanometre;
}
}  // namespace

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The spectrum's path as a title line of a program's input: a control
// character (a line end in a file name above all) would split the line and
// shift every line after it, so each becomes '?'.
std::string SafeTitle(const std::string& path) {
    std::string title = path;
    for (char& c : title)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return title;
}

// The number text of an integer wavelength followed by ".00000".
std::string Wavelength5(int wl) {
    return NumberText(wl) + ".00000";
}

}  // namespace

std::vector<std::string> DeltaEpsilonLines(const Spectrum& spectrum) {
    std::vector<std::string> lines;
    std::string line;
    int written = 0;
    for (int p = Grid(spectrum).size(); p >= 1; --p) {
        const double d =
            Grid(spectrum).values[static_cast<std::size_t>(p - 1)] / MrePerDeltaEpsilon;
        line += (d < 0 || d >= 10 ? " " : "  ") + FormatPattern(d, "0.00");
        ++written;
        if (written % 15 == 0 || p == 1) {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

std::string Tornal3Input(const Spectrum& spectrum) {
    std::vector<std::string> l = {"#",
                                  "#",
                                  "       0        5      0       0       1 ",
                                  "#",
                                  "#",
                                  " SAMPLE INPUT:  " + SafeTitle(spectrum.sourcePath),
                                  "#",
                                  "#",
                                  "    " + Wavelength5(Grid(spectrum).last()) + "   " +
                                      Wavelength5(Grid(spectrum).first()) + "    1",
                                  "#",
                                  "#"};
    for (auto& data : DeltaEpsilonLines(spectrum)) l.push_back(data);
    l.insert(l.end(), {"#", "#", "        0"});
    return Lines(l);
}

std::string Tornal2TestDat(const Spectrum& spectrum, const Tornal2Settings& settings) {
    const double x = settings.tolerance / 100.0;
    std::vector<std::string> l = {
        " TEST",
        PadNumber(Grid(spectrum).size(), 3) + PadNumber(settings.classCount, 3) + "   1.000" +
            "   " + NumberText(x) + "      .000" + PadNumber(settings.iterations, 3) +
            "    .002    .250     .150",
        Wavelength5(Grid(spectrum).last()) + Wavelength5(Grid(spectrum).first()) + PadNumber(1, 4) +
            "    0",
        " TEST"};
    for (auto& data : DeltaEpsilonLines(spectrum)) l.push_back(data);
    l.push_back(std::string(1, '\0'));
    return Lines(l);
}

std::string K2dInput(const Spectrum& spectrum) {
    std::string out;
    for (int p = 1; p <= Grid(spectrum).size(); ++p)
        if (Grid(spectrum).wavelengths[static_cast<std::size_t>(p - 1)] >= 200 &&
            Grid(spectrum).wavelengths[static_cast<std::size_t>(p - 1)] <= 240)
            out += NumberText(Grid(spectrum).values[static_cast<std::size_t>(p - 1)] / 1000) + "\n";
    return out;
}

std::string ContinInput(const Spectrum& spectrum) {
    static const char* control[] = {" TEST DATA SET 1 - FOR CD PACKAGE",
                                    " IFORMY",
                                    " (7F9.0)",
                                    " LAST                    1.",
                                    " IWT                     5.",
                                    " IUSER    14            31.",
                                    " IUSER    15            -1.",
                                    " RUSER    14             1.",
                                    " RUSER    15            .03",
                                    " RUSER    16           500.",
                                    " END"};
    auto card = [](std::string s) {
        s.resize(76, ' ');
        return s + "\n";
    };
    std::string out;
    for (const char* c : control) out += card(c);

    int n = 0, lo = 0, hi = 0;
    for (int p = 1; p <= Grid(spectrum).size(); ++p) {
        const int wl = Grid(spectrum).wavelengths[static_cast<std::size_t>(p - 1)];
        if (wl < 190 || wl > 240) continue;
        lo = n == 0 ? wl : std::min(lo, wl);
        hi = n == 0 ? wl : std::max(hi, wl);
        ++n;
    }
    if (n == 0) {
        lo = 190;
        hi = 240;
    }
    auto wavelength = [](int wl) { return AlignRight(std::to_string(wl), 3) + "."; };
    out += " NSTEND  " + NumberItem(n) + std::string(10, ' ') + wavelength(hi) +
           std::string(11, ' ') + wavelength(lo) + std::string(34, ' ') + "\n";
    for (int p = Grid(spectrum).size(); p >= 1; --p) {
        const int wl = Grid(spectrum).wavelengths[static_cast<std::size_t>(p - 1)];
        if (wl < lo || wl > hi) continue;
        out += "  " +
               AlignRight(NumberText(Grid(spectrum).values[static_cast<std::size_t>(p - 1)]), 6) +
               ".";
        if ((hi - wl + 1) % 7 == 0) out += std::string(13, ' ') + "\n";
    }
    return out;
}

std::string VarselecSDta(const Spectrum& spectrum, const std::string& sOri,
                         VarselecChoices& choices) {
    TextReader in(sOri);
    std::string out;
    const int first = Grid(spectrum).first() - 178;
    for (int r = 1; r <= 33; ++r) {
        choices.RefProteinName(r) = in.readLine();
        out += choices.RefProteinName(r) + "\n";
        for (int j = 1; j <= 83; ++j) {
            const std::string line = in.readLine();
            if (first < j && j < first + Grid(spectrum).size()) out += line + "\n";
        }
    }
    return out;
}

std::string VarselecNDta(const Spectrum& spectrum) {
    return "  " + NumberItem(33) + NumberText(Grid(spectrum).first()) + ".0" +
           NumberText(Grid(spectrum).last()) + ".0" + "   1.0  " +
           NumberItem(Grid(spectrum).last() - Grid(spectrum).first()) + "  5\n";
}

std::string VarselecBDta(const Spectrum& spectrum) {
    std::string out = SafeTitle(spectrum.sourcePath) + "\n";
    for (int p = 1; p <= Grid(spectrum).size() - 1; ++p)
        out += FormatPattern(
                   Grid(spectrum).values[static_cast<std::size_t>(p - 1)] / MrePerDeltaEpsilon,
                   "##.#####") +
               "\n";
    return out;
}

std::string VarselecComctl(const VarselecChoices& choices) {
    const int n = choices.ChosenCount, k = choices.RemoveCount;
    std::string out = PadNumber(n, 4) + PadNumber(n - k, 4) + PadNumber(1, 6) +
                      PadNumber(choices.CombinationCount, 6) + "\n";
    for (int i = 1; i <= n; ++i) {
        out += PadNumber(choices.ChosenProtein(i), 2);
        if (i == 25 && i != n) out += " \n";
    }
    return out;
}

}  // namespace ellipton
