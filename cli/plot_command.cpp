// ellipton-cli plot: the files' spectra (series members included) drawn by
// the workbench's figure renderer, without a display.
#include "cli/plot_command.h"

#include <QGuiApplication>
#include <iostream>
#include <map>

#include "cli/conversion_options.h"
#include "cli/spectrum_files.h"
#include "workbench/figure/qt/figure_painter.h"
#include "workbench/figure/spectrum_figure.h"
#include "workbench/plot/figure_export.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::cli {

const char* const PlotHelp =
    "ellipton-cli plot [--unit mre|delta-epsilon|mdeg] [--range LO-HI] [--width-cm W]\n"
    "                  [--dpi D] [--label NAME=TEXT]... [--slot-numbers]\n"
    "                  [--conc-mg-ml C --mrw W | --residue-molar M] [--path-cm L]\n"
    "                  --out FIG.(svg|pdf|png) FILE[@UNIT]...\n"
    "\n"
    "Draws one figure of every spectrum of the FILEs (each member of a series) as the\n"
    "workbench's File > Export figure does, and prints its path. SVG and PDF keep the\n"
    "texts as text; a PNG has D dots per inch.\n"
    "\n"
    "  --unit U           the figure's unit: mre (mean residue ellipticity, the\n"
    "                     default), delta-epsilon, or mdeg (from the path and\n"
    "                     concentration each file or the options give; refused for a\n"
    "                     spectrum that has none). The unit of a file's signal is\n"
    "                     given as FILE@U (mre, delta-epsilon, mdeg, deg, delta-a)\n"
    "  --range LO-HI      the wavelength range in nm (e.g. 190-260); default all\n"
    "  --width-cm W       the figure's width: 8.5 (one column, default) or 17.5 (two)\n"
    "  --dpi D            the PNG's resolution, 300 (default) or 600\n"
    "  --label NAME=TEXT  the legend entry NAME (a file's name, or a series member's\n"
    "                     name and value as the legend shows it) reads TEXT\n"
    "  --slot-numbers     number the legend entries 1), 2), ... as the plot does\n"
    "  --out FIG          the figure file; its extension gives the format\n"
    "  --conc-mg-ml, --mrw, --residue-molar, --path-cm: the sample, as for convert\n"
    "                     (they also give the millidegrees of --unit mdeg)\n";

namespace {

struct PlotSettings {
    ConversionOptions conversion;
    figure::SpectrumFigureOptions figure;
    double widthCm = figure::SingleColumnCm;
    int dpi = 300;
    std::vector<std::pair<std::string, std::string>> labels;
    std::string out;
    std::vector<std::string> files;
};

double NumberOption(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& name = args[i];
    const std::string text = OptionValue(args, i);
    const auto v = ParseNumber(text, DecimalMark::Period);
    if (!v) throw UsageError(name + " needs a number, not \"" + text + "\"");
    return *v;
}

PlotSettings ParseArguments(const std::vector<std::string>& args) {
    PlotSettings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unit") {
            const std::string text = OptionValue(args, i);
            const auto unit = figure::FigureUnitFromOption(text);
            if (!unit)
                throw UsageError("--unit takes mre, delta-epsilon or mdeg, not \"" + text +
                                 "\" (a file's own unit is given as FILE@UNIT)");
            s.figure.unit = *unit;
        } else if (TakeConversionOption(args, i, s.conversion)) {
            continue;
        } else if (a == "--range") {
            const figure::ParsedRange r = figure::ParseWavelengthRange(OptionValue(args, i));
            if (!r.range) throw UsageError(r.error);
            s.figure.range = r.range;
        } else if (a == "--width-cm") {
            s.widthCm = NumberOption(args, i);
        } else if (a == "--dpi") {
            const double dpi = NumberOption(args, i);
            if (dpi != static_cast<int>(dpi)) throw UsageError("--dpi needs a whole number");
            s.dpi = static_cast<int>(dpi);
        } else if (a == "--label") {
            const std::string text = OptionValue(args, i);
            const auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError("--label is written NAME=TEXT, not \"" + text + "\"");
            s.labels.emplace_back(text.substr(0, eq), text.substr(eq + 1));
        } else if (a == "--slot-numbers") {
            s.figure.slotNumbers = true;
        } else if (a == "--out") {
            s.out = OptionValue(args, i);
        } else if (a.starts_with("--")) {
            throw UsageError("unknown option " + a);
        } else {
            s.files.push_back(a);
        }
    }
    CheckConversionOptions(s.conversion);
    if (s.out.empty()) throw UsageError("--out FIG.svg, FIG.pdf or FIG.png is missing");
    if (!FigureFormatOf(s.out))
        throw UsageError("--out needs a name ending in .svg, .pdf or .png: " + s.out);
    if (const auto e = figure::StyleError(figure::StyleForWidth(s.widthCm, s.dpi)))
        throw UsageError(*e);
    if (s.files.empty()) throw UsageError("no FILE to plot");
    return s;
}

// Qt draws the texts; it needs an application, which needs no display here.
void StartQtWithoutDisplay() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the desktop it does not need are no concern of the user's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "ellipton-cli: " << text.toStdString() << "\n";
    });
    static int argc = 1;
    static char name[] = "ellipton-cli";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the program ends
}

// The spectra of every file, labelled and coloured as the plot would show
// them in slots 1, 2, ...
std::vector<Spectrum> ReadAll(const PlotSettings& s, std::ostream& err, bool& failed) {
    std::vector<Spectrum> all;
    for (const std::string& argument : s.files) {
        const FileArgument file = SplitFileArgument(argument);
        try {
            for (Spectrum& sp : ReadSpectra(file.path, OptionsFor(file, s.conversion))) {
                const int slot = static_cast<int>(all.size()) + 1;
                const std::string member = sp.label;
                sp.label = SlotLabel(slot, file.path) + (member.empty() ? "" : " " + member);
                sp.colour = DefaultCurveColors[static_cast<std::size_t>(slot - 1) %
                                               DefaultCurveColors.size()];
                all.push_back(std::move(sp));
            }
        } catch (const FormatError& e) {
            err << "ellipton-cli: " << file.path << ": " << e.what() << "\n";
            failed = true;
        }
    }
    return all;
}

// --label NAME=TEXT renames the entries NAME names.
void Rename(std::vector<Spectrum>& spectra, const PlotSettings& s) {
    for (const auto& [name, text] : s.labels) {
        bool found = false;
        for (Spectrum& sp : spectra)
            if (LabelWithoutSlot(sp.label) == name) {
                sp.label = RenamedLabel(sp.label, text);
                found = true;
            }
        if (!found) {
            std::string known;
            for (const Spectrum& sp : spectra) known += "\n  " + LabelWithoutSlot(sp.label);
            throw UsageError("--label " + name + "=...: no legend entry is named \"" + name +
                             "\"; the entries are:" + known);
        }
    }
}

}  // namespace

int RunPlot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlotSettings settings;
    try {
        settings = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "ellipton-cli plot: " << e.what() << "\n"
            << "Try 'ellipton-cli plot --help'.\n";
        return 2;
    }
    bool failed = false;
    std::vector<Spectrum> spectra = ReadAll(settings, err, failed);
    if (failed) {
        err << "ellipton-cli plot: no figure written\n";
        return 1;
    }
    try {
        Rename(spectra, settings);
    } catch (const UsageError& e) {
        err << "ellipton-cli plot: " << e.what() << "\n";
        return 2;
    }
    std::vector<const Spectrum*> drawn;
    for (const Spectrum& sp : spectra) drawn.push_back(&sp);
    std::optional<std::string> error;
    try {
        const figure::FigureContent content = figure::SpectraFigure(drawn, settings.figure);
        StartQtWithoutDisplay();
        error = figure::WriteFigureFile(settings.out, content,
                                        figure::StyleForWidth(settings.widthCm, settings.dpi));
    } catch (const figure::FigureError& e) {
        error = e.what();
    }
    if (error) {
        err << "ellipton-cli plot: " << *error << "\n";
        return 1;
    }
    out << settings.out << "\n";
    out.flush();
    return 0;
}

}  // namespace ellipton::cli
