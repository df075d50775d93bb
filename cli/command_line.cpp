#include "cli/command_line.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "cli/analyze_command.h"
#include "cli/conversion_options.h"
#include "cli/convert_command.h"
#include "cli/processing_options.h"
#include "cli/unfold_command.h"
#ifdef ELLIPTON_CLI_PLOT
#include "cli/plot_command.h"
#endif
#include "workbench/spectra/formats/instrument_formats.h"
#include "workbench/spectra/spectrum_formats.h"

namespace ellipton::cli {

namespace {

// The analysis programs and their data sit beside ellipton-cli, in the
// program folder.
std::string ProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

int RunAnalyzeInProgramFolder(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err) {
    return RunAnalyze(args, ProgramFolder(), out, err, &err == &std::cerr && isatty(2));
}

struct Command {
    const char* name;
    const char* summary;
    const char* const* help;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    bool takesSignalUnit = true;  // the conversion options: --unit is the files' signal unit
    bool takesProcessing = true;  // the processing of raw scans
};

// Each command sits here beside the others; the conversion options are shared.
const Command kCommands[] = {
    {"convert", "write spectrum files as ELP files in mean residue ellipticity", &ConvertHelp,
     &RunConvert},
    {"analyze", "estimate the secondary structure of many spectra, with the fit's NRMSD",
     &AnalyzeHelp, &RunAnalyzeInProgramFolder},
    {"unfold", "fit thermal melts and chemical denaturation: Tm, dH, Cm, m, dG", &UnfoldHelp,
     &RunUnfold, true, false},
#ifdef ELLIPTON_CLI_PLOT  // a build without the Qt workbench has no figure renderer
    {"plot", "draw the spectra of files as one figure for a publication (SVG, PDF, PNG)", &PlotHelp,
     &RunPlot, false, false},
#endif
};

// The formats as File > Open reads them: its own by their extension, the
// others by their content.
void PrintFormats(std::ostream& out) {
    out << "Files named *.ASC, *.ELP or *.JCD are read as the workbench reads them:\n";
    std::string listed;
    for (const SpectrumFormat& f : SpectrumFormats()) {
        if (*f.extension == '\0') continue;
        const std::string_view filter = f.filter;
        const std::string description(filter.substr(0, filter.find('|')));
        if (listed.find(description) != std::string::npos) continue;
        listed += description + "\n";
        out << "  " << description << "\n";
    }
    out << "Other files are recognised by their content:\n";
    for (const InstrumentFormat& f : InstrumentFormats()) out << "  " << f.name << "\n";
}

void PrintCommandHelp(const Command& c, std::ostream& out) {
    out << "Usage: " << *c.help << "\n";
    if (c.takesSignalUnit) out << ConversionOptionsHelp;
    if (c.takesProcessing)
        out << "Processing of raw scans, before the conversion:\n" << ProcessingOptionsHelp;
    if (c.takesSignalUnit || c.takesProcessing) out << "\n";
    PrintFormats(out);
}

void PrintHelp(std::ostream& out) {
    out << "Usage: ellipton-cli COMMAND [OPTIONS] FILE...\n\n"
           "Works on circular-dichroism spectrum files without a display.\n\nCommands:\n";
    for (const Command& c : kCommands) out << "  " << c.name << "    " << c.summary << "\n";
    out << "\n";
    for (const Command& c : kCommands) PrintCommandHelp(c, out);
    out << "\nExit status: 0 when every file was handled, 1 when some file could not be\n"
           "(each is named on stderr with the reason), 2 for a mistake in the command.\n";
}

// Help is an option like the others: a FILE named "-h" comes after "--".
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == EndOfOptions) return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.front() == "--help" || args.front() == "-h" ||
        args.front() == "help") {
        PrintHelp(args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    for (const Command& c : kCommands) {
        if (args.front() != c.name) continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (WantsHelp(rest)) {
            PrintCommandHelp(c, out);
            return 0;
        }
        return c.run(rest, out, err);
    }
    err << "ellipton-cli: unknown command \"" << args.front() << "\"\n"
        << "Try 'ellipton-cli --help'.\n";
    return 2;
}

}  // namespace ellipton::cli
