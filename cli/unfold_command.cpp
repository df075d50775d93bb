#include "cli/unfold_command.h"

#include <iostream>

#include "cli/conversion_options.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/stability/unfolding_report.h"
#include "workbench/stability/unfolding_source.h"
#include "workbench/state/errors.h"
#include "workbench/state/whole_file.h"

namespace ellipton::cli {

const char* const UnfoldHelp =
    "ellipton-cli unfold [--model thermal|chemical] [--wavelength NM | --range LO-HI]\n"
    "                    [--dcp KJ_MOL_K] [--temperature-c T] [--out FILE] FILE...\n"
    "\n"
    "Fits the two-state model of unfolding to thermal melts (signal against\n"
    "temperature: Tm and the van 't Hoff enthalpy dH) and chemical denaturation\n"
    "(signal against urea or guanidinium: Cm, m and dG(H2O) by linear\n"
    "extrapolation), each state with a sloped baseline, and writes one CSV row per\n"
    "curve:\n"
    "  file,curve,model,wavelength_nm,tm_c,tm_se,dh_kj_mol,dh_se,cm_m,cm_se,\n"
    "  m_kj_mol_m,m_se,dg_kj_mol,dg_se,rmsd,note\n"
    "A value is blank where the model has no such parameter or the data do not\n"
    "determine it (no transition inside the range, a ramp that ends before its\n"
    "midpoint, a standard error larger than the range); the note says why.\n"
    "_se columns are standard errors. rmsd is in mean residue ellipticity when the\n"
    "unit and sample values allow the conversion, else in the file's unit.\n"
    "\n"
    "A FILE is a series of spectra (a temperature or titration series as the\n"
    "readers give it: one row, at --wavelength or over --range), a Jasco melt at\n"
    "one wavelength (XUNITS Temperature[C]), or a table whose first column is\n"
    "Temperature, Urea, GdmCl, Guanidinium or Denaturant (with its unit: \"[C]\",\n"
    "\"[K]\", \"(M)\", \"(mM)\"; without one, degrees Celsius or mol/L) and whose\n"
    "other columns are curves (one row each, named by the header).\n"
    "\n"
    "  --model M          thermal or chemical; needed only where the file does not\n"
    "                     say which (series values without a unit or a name)\n"
    "  --wavelength NM    the wavelength of a series to fit (default 222)\n"
    "  --range LO-HI      fit every wavelength from LO to HI nm of a series at once,\n"
    "                     sharing Tm and dH (or Cm and m), each with its baselines\n"
    "  --dcp KJ_MOL_K     the heat capacity change of unfolding (thermal; not fitted)\n"
    "  --temperature-c T  a titration's temperature (over a \"#Temperature: T\"\n"
    "                     comment; dG and m need it); for a melt, the temperature\n"
    "                     of the dG column (extrapolated by Gibbs-Helmholtz)\n"
    "  --out FILE         write the CSV to FILE instead of the standard output\n";

namespace {

struct UnfoldSettings {
    ConversionOptions conversion;
    std::optional<Denaturation> model;
    std::optional<int> wavelength;
    std::optional<std::pair<int, int>> range;
    double dcp = 0;
    std::optional<double> temperatureC;
    std::optional<std::string> out;
    std::vector<std::string> files;
};

double NumberOption(const std::string& option, const std::string& text) {
    const auto v = ParseNumber(text, DecimalMark::Period);
    if (!v) throw UsageError(option + " needs a number, not \"" + text + "\"");
    return *v;
}

int WavelengthOption(const std::string& option, const std::string& text) {
    const double v = NumberOption(option, text);
    if (v != static_cast<int>(v) || v < 100 || v > 400)
        throw UsageError(option + " needs a whole wavelength in nm, not \"" + text + "\"");
    return static_cast<int>(v);
}

UnfoldSettings ParseArguments(const std::vector<std::string>& args) {
    UnfoldSettings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (TakeConversionOption(args, i, s.conversion)) continue;
        if (a == "--model") {
            const std::string m = OptionValue(args, i);
            if (m == "thermal")
                s.model = Denaturation::Thermal;
            else if (m == "chemical")
                s.model = Denaturation::Chemical;
            else
                throw UsageError("--model is thermal or chemical, not \"" + m + "\"");
        } else if (a == "--wavelength") {
            s.wavelength = WavelengthOption(a, OptionValue(args, i));
        } else if (a == "--range") {
            const std::string r = OptionValue(args, i);
            const auto dash = r.find('-', 1);
            if (dash == std::string::npos)
                throw UsageError("--range is LO-HI in nm, not \"" + r + "\"");
            const int lo = WavelengthOption(a, r.substr(0, dash));
            const int hi = WavelengthOption(a, r.substr(dash + 1));
            if (lo >= hi) throw UsageError("--range needs LO below HI, not \"" + r + "\"");
            s.range = {lo, hi};
        } else if (a == "--dcp") {
            s.dcp = NumberOption(a, OptionValue(args, i));
            if (s.dcp < 0) throw UsageError("--dcp cannot be negative");
        } else if (a == "--temperature-c") {
            s.temperatureC = NumberOption(a, OptionValue(args, i));
            if (*s.temperatureC <= -KelvinOffset)
                throw UsageError("--temperature-c lies below absolute zero");
        } else if (a == "--out") {
            s.out = OptionValue(args, i);
        } else if (a.starts_with("--")) {
            throw UsageError("unknown option " + a);
        } else {
            s.files.push_back(a);
        }
    }
    CheckConversionOptions(s.conversion);
    if (s.wavelength && s.range) throw UsageError("--wavelength and --range exclude each other");
    if (s.dcp != 0 && s.model == Denaturation::Chemical)
        throw UsageError("--dcp belongs to the thermal model");
    if (s.files.empty()) throw UsageError("no FILE to fit");
    return s;
}

// One row: the fit, or the reason it could not be made.
std::string FitRow(const CurvePlace& place, const std::vector<UnfoldingCurve>& curves,
                   const TwoStateModel& model) {
    try {
        return UnfoldingCsvRow(place, FitTwoState(curves, model));
    } catch (const UnfoldingInputError& e) {
        return UnfoldingCsvRefusal(place, model, e.what());
    }
}

std::vector<std::string> FileRows(const std::string& path, const UnfoldSettings& s) {
    SourceRequest request{s.model, s.conversion.unit, s.conversion.sample};
    const UnfoldingSource source = ReadUnfoldingFile(path, request);
    TwoStateModel model;
    model.kind = source.kind();
    model.dcpKjMolK = s.dcp;
    model.temperatureC = s.temperatureC ? s.temperatureC : source.temperatureC;
    if (s.dcp != 0 && model.kind == Denaturation::Chemical)
        throw FormatError("the file is a titration: --dcp belongs to melts");

    std::vector<std::string> rows;
    if (source.curves) {
        if (s.wavelength || s.range)
            throw FormatError(
                "the file holds curves at one wavelength: --wavelength and --range "
                "choose within a series");
        const auto& nm = source.curves->wavelengthNm;
        const std::string wavelength = nm ? CompactNumber(*nm) : "";
        for (const UnfoldingCurve& c : source.curves->curves)
            rows.push_back(FitRow({path, c.label, wavelength}, {c}, model));
        return rows;
    }
    const SpectralSeries& series = *source.series;
    if (s.range) {
        const auto [lo, hi] = *s.range;
        if (lo < series.firstNm || hi > series.lastNm)
            throw FormatError("the series covers " + std::to_string(series.firstNm) + " to " +
                              std::to_string(series.lastNm) + " nm, not " + std::to_string(lo) +
                              " to " + std::to_string(hi) + " nm");
        const std::string place = std::to_string(lo) + "-" + std::to_string(hi);
        rows.push_back(FitRow({path, place + " nm", place}, CurvesOver(series, lo, hi), model));
        return rows;
    }
    const int nm = s.wavelength.value_or(DefaultUnfoldingNm);
    const UnfoldingCurve curve = CurveAt(series, nm);
    rows.push_back(FitRow({path, curve.label, std::to_string(nm)}, {curve}, model));
    return rows;
}

}  // namespace

int RunUnfold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    UnfoldSettings settings;
    try {
        settings = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "ellipton-cli unfold: " << e.what() << "\n"
            << "Try 'ellipton-cli unfold --help'.\n";
        return 2;
    }
    int status = 0;
    std::string csv = std::string(UnfoldingCsvHeader) + "\n";
    for (const std::string& f : settings.files) {
        try {
            for (const std::string& row : FileRows(f, settings)) csv += row + "\n";
        } catch (const FormatError& e) {
            err << "ellipton-cli: " << f << ": " << e.what() << "\n";
            status = 1;
        }
    }
    if (!settings.out) {
        out << csv;
        out.flush();
        return status;
    }
    try {
        WriteWholeFile(*settings.out, csv);
    } catch (const FileNotWritten&) {
        err << "ellipton-cli: cannot write " << *settings.out << "\n";
        return 1;
    }
    return status;
}

}  // namespace ellipton::cli
