#include "cli/conversion_options.h"

#include <filesystem>

#include "workbench/spectra/formats/number_parse.h"

namespace ellipton::cli {

const char* const ConversionOptionsHelp =
    "  --unit U           the unit of the file's signal, overriding what the file says:\n"
    "                     mre (mean residue ellipticity, deg.cm2/dmol), delta-epsilon,\n"
    "                     mdeg, deg (ellipticity) or delta-a (absorbance difference)\n"
    "  FILE@U             that FILE in unit U, over --unit: files in different units\n"
    "                     go in one run (a.csv@mdeg b.txt@delta-epsilon)\n"
    "  --conc-mg-ml C     protein concentration in mg/mL (with --mrw)\n"
    "  --mrw W            mean residue weight in Da (with --conc-mg-ml)\n"
    "  --residue-molar M  residue concentration in mol/L (instead of the two above)\n"
    "  --path-cm L        cell path length in cm\n"
    "  mdeg, deg and delta-a need the path length and a concentration; they are taken\n"
    "  from the file where it carries them, the options override them.\n"
    "  MRE = theta(mdeg) x MRW / (10 x l(cm) x c(mg/mL)).\n"
    "  A CD6 file (*.ASC) not in mean residue ellipticity is converted with the\n"
    "  concentration and cell width of its header; --residue-molar (or --conc-mg-ml\n"
    "  with --mrw) and --path-cm replace them. ELP, JCD and RUBISDATA2 files are read\n"
    "  in the unit they state; --unit is for the other formats.\n";

FileArgument SplitFileArgument(const std::string& argument) {
    const auto at = argument.rfind('@');
    if (at == std::string::npos) return {argument, std::nullopt};
    const auto unit = CdUnitFromOption(std::string_view(argument).substr(at + 1));
    std::error_code ec;
    if (!unit || std::filesystem::exists(argument, ec)) return {argument, std::nullopt};
    return {argument.substr(0, at), unit};
}

ConversionOptions OptionsFor(const FileArgument& file, const ConversionOptions& options) {
    ConversionOptions own = options;
    if (file.unit) own.unit = file.unit;
    return own;
}

std::string OptionValue(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    return args[++i];
}

bool LooksLikeOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

bool TakeFileArgument(const std::string& argument, bool& optionsEnded,
                      std::vector<std::string>& files) {
    if (optionsEnded || !LooksLikeOption(argument)) {
        files.push_back(argument);
        return true;
    }
    if (argument == EndOfOptions) {
        optionsEnded = true;
        return true;
    }
    return false;
}

namespace {

double PositiveNumber(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& name = args[i];
    const std::string text = OptionValue(args, i);
    const auto v = ParseNumber(text, DecimalMark::Period);
    if (!v || *v <= 0) throw UsageError(name + " needs a number above 0, not \"" + text + "\"");
    return *v;
}

}  // namespace

bool TakeConversionOption(const std::vector<std::string>& args, std::size_t& i,
                          ConversionOptions& options) {
    const std::string& a = args[i];
    if (a == "--unit") {
        const std::string text = OptionValue(args, i);
        options.unit = CdUnitFromOption(text);
        if (!options.unit)
            throw UsageError("--unit takes mre, delta-epsilon, mdeg, deg or delta-a, not \"" +
                             text + "\"");
    } else if (a == "--conc-mg-ml") {
        options.sample.concMgMl = PositiveNumber(args, i);
    } else if (a == "--mrw") {
        options.sample.mrw = PositiveNumber(args, i);
    } else if (a == "--residue-molar") {
        options.sample.residueMolar = PositiveNumber(args, i);
    } else if (a == "--path-cm") {
        options.sample.pathCm = PositiveNumber(args, i);
    } else {
        return false;
    }
    return true;
}

void CheckConversionOptions(const ConversionOptions& options) {
    const SampleValues& s = options.sample;
    if (s.residueMolar && (s.concMgMl || s.mrw))
        throw UsageError(
            "give the concentration either as --conc-mg-ml with --mrw or as "
            "--residue-molar, not both");
    if (s.concMgMl.has_value() != s.mrw.has_value())
        throw UsageError("--conc-mg-ml and --mrw go together");
}

}  // namespace ellipton::cli
