#include "cli/method_runs.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>

#include "cli/batch_session.h"
#include "cli/best_row.h"
#include "workbench/analysis/helix_estimate.h"
#include "workbench/analysis/least_squares.h"
#include "workbench/analysis/program_result.h"
#include "workbench/analysis/programs/reference_files.h"
#include "workbench/analysis/programs/run_inputs.h"
#include "workbench/analysis/wavelength_needs.h"
#include "workbench/state/text_reader.h"

namespace ellipton::cli {

namespace {

constexpr std::array<MethodInfo, 8> kMethods = {{
    {AnalysisMethod::LeastSquares, "lsq", nullptr},
    {AnalysisMethod::Helix222, "helix222", nullptr},
    {AnalysisMethod::Tornal3, "tornal3", &programs::Tornal3, refsets::Method::Tornal3},
    {AnalysisMethod::Tornal2, "tornal2", &programs::Tornal2, refsets::Method::Tornal2},
    {AnalysisMethod::K2d, "k2d", &programs::K2D, refsets::Method::K2D},
    {AnalysisMethod::Contin, "contin", &programs::Contin, refsets::Method::Contin},
    {AnalysisMethod::Varselec, "varselec", &programs::Varselec, refsets::Method::Varselec},
    {AnalysisMethod::Best, "best", nullptr},
}};

constexpr std::array<const char*, 6> kSetRowNames = {
    "", "lsq-fasman", "lsq-chen", "lsq-bolotina", "lsq-chang", "lsq-yang"};

void SumClasses(MethodResult& r) {
    double total = 0;
    bool any = false;
    for (const auto& c : {r.helix, r.sheet, r.turn, r.pp2, r.other})
        if (c) {
            total += *c;
            any = true;
        }
    if (any) r.total = total;
}

void CompleteRow(MethodResult& r, const char* missing) {
    if (!r.helix && !r.sheet && !r.turn && !r.pp2 && !r.other && r.note.empty()) r.note = missing;
    SumClasses(r);
    if (!r.fitted.empty()) {
        const double q = Nrmsd(r.fitted);
        if (std::isfinite(q)) r.nrmsd = q;
    }
}

// --- The workbench's own methods --------------------------------------------

// The least-squares basis of the command; empty blocks when DATA.CD could not be read.
const BasisSpectra& BasisOf(const MethodSettings& settings) {
    static const BasisSpectra none;
    return settings.leastSquaresBasis ? *settings.leastSquaresBasis : none;
}

std::vector<MethodResult> LeastSquaresRows(const Spectrum& spectrum, const BasisSpectra& basis) {
    std::vector<MethodResult> rows;
    const LeastSquaresResult fit = FitLeastSquares(spectrum, basis);
    LeastSquaresTable table;
    table.keep(fit);
    for (int k = 1; k <= 5; ++k) {
        MethodResult r;
        r.method = kSetRowNames[k];
        if (const auto& set = fit.sets[static_cast<std::size_t>(k)]) {
            r.helix = set->helix;
            r.sheet = set->sheet;
            if (k == 3 || k == 4) r.turn = set->turn;
            r.other = set->coil;
            r.fitted = LeastSquaresRebuilt(spectrum.perNanometre, basis, table, k);
            if (r.fitted.empty()) {
                r.helix = r.sheet = r.turn = r.other = std::nullopt;
                r.note = "the spectrum shares no wavelength with the reference set";
            } else if (set->singular) {
                r.note = SingularSetMessage;
            }
        } else {
            r.note = fit.tooManyPoints ? TooManyPointsMessage() : fit.stoppedBy;
        }
        CompleteRow(r, "no fit");
        rows.push_back(r);
    }
    return rows;
}

MethodResult Helix222Row(const Spectrum& spectrum, const MethodSettings& settings) {
    MethodResult r;
    r.method = "helix222";
    if (!settings.residues) {
        r.note = "helix222 needs the chain length: give --residues N";
        return r;
    }
    const NanometreGrid& grid = spectrum.perNanometre;
    for (std::size_t p = 0; p < grid.values.size(); ++p)
        if (grid.wavelengths[p] == 222)
            r.helix = HelixPercent(grid.values[p], *settings.residues) / 100;
    CompleteRow(r, No222Message);
    return r;
}

// --- The analysis programs ----------------------------------------------------

// The input files of each program, by the drivers' own writers, the settings
// forms confirmed as they open; when they were not written, the reason (empty
// when the writer gives none).
std::optional<std::string> WriteInputs(AnalysisMethod method, const Spectrum& spectrum,
                                       const RunFolder& folder, const std::string& setFiles,
                                       const std::string& programDir) {
    AnalysisChoices choices;  // each program's settings at their defaults
    Tornal2Defaults tornal2;
    VarselecDefaults varselec;
    const std::string notWritten;
    switch (method) {
        case AnalysisMethod::Tornal3:
            WriteTornal3Inputs(spectrum, folder);
            return std::nullopt;
        case AnalysisMethod::Tornal2:
            if (!WriteTornal2Inputs(spectrum, choices.tornal2, folder, tornal2, programDir,
                                    setFiles))
                return notWritten;
            return std::nullopt;
        case AnalysisMethod::K2d:
            return WriteK2dInputs(spectrum, folder, programDir);
        case AnalysisMethod::Contin:
            WriteContinInputs(spectrum, folder);
            return std::nullopt;
        case AnalysisMethod::Varselec:
            if (!WriteVarselecInputs(spectrum, choices.varselec, folder, varselec, programDir))
                return notWritten;
            return std::nullopt;
        default:
            return notWritten;
    }
}

// The row of a program's RESULT.TSV: its shared classes, its rebuilt
// spectrum, and its note when it gave no fraction.
void ReadResult(const ProgramResult& result, MethodResult& r) {
    r.helix = result.fraction("helix");
    r.sheet = result.fraction("sheet");
    r.turn = result.fraction("turn");
    r.pp2 = result.fraction("pp2");
    r.other = result.fraction("other");
    r.fitted = result.fitted;
    if (!result.note.empty()) r.note = result.note;
}

MethodResult ProgramRow(const MethodInfo& info, const Spectrum& spectrum,
                        const MethodSettings& settings, ProcessLauncher& launcher) {
    MethodResult r;
    r.method = info.name;
    const ExternalProgram& program = *info.program;
    const std::string wine = FindOnPath("wine");
    const FoundProgram found = FindProgram(settings.appDir, program, wine);
    if (found.where == ProgramLocation::Absent) {
        r.note = program.nativeName + " is absent from the program folder " + settings.appDir;
        return r;
    }
    if (found.where == ProgramLocation::NeedsWine) {
        r.note = NeedsWineMessage(settings.appDir, program);
        return r;
    }
    try {
        const RunFolder folder(settings.appDir, program, settings.runFolders);
        std::string setFiles;  // the folder of the chosen set's files, when they serve
        if (refsets::PreparedSet* set = settings.referenceSet; set && info.learns) {
            try {
                PlaceReferenceFiles(folder, *set, *info.learns, spectrum);
            } catch (const refsets::MethodUnavailable& e) {
                r.note = e.what();
                return r;
            }
            if (!set->shipped()) setFiles = folder.path();
        }
        if (const auto refused =
                WriteInputs(info.method, spectrum, folder, setFiles, settings.appDir)) {
            r.note =
                refused->empty() ? program.nativeName + "'s input could not be written" : *refused;
            return r;
        }
        const ProgramCommand command = CommandFor(program, found, wine, folder.path());
        const ProgramEnd end = RunProgram(launcher, program, command);
        if (!end.succeeded()) {
            // The program's own reason, from its console (stderr), never a
            // line of a report it may have begun.
            r.note = DescribeEnd(end, program);
            return r;
        }
        const std::string result = folder.file(ProgramResultFileName);
        if (!ProgramPresent(result)) {
            r.note = program.nativeName + " wrote no " + ProgramResultFileName +
                     " (only Ellipton's own programs do)";
            return r;
        }
        ReadResult(ReadProgramResult(ReadWholeFile(result)), r);
    } catch (const std::exception& e) {
        r.note = program.nativeName + ": " + e.what();
    }
    CompleteRow(r, "the program's result holds no fraction");
    return r;
}

}  // namespace

std::span<const MethodInfo> AnalysisMethods() {
    return kMethods;
}

const MethodInfo* FindMethod(std::string_view name) {
    for (const MethodInfo& m : kMethods)
        if (name == m.name) return &m;
    return nullptr;
}

std::string BatchRunFolders() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return {};
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return {};
}

std::vector<std::string> RowNames(const MethodInfo& method) {
    if (method.method != AnalysisMethod::LeastSquares) return {method.name};
    return {kSetRowNames.begin() + 1, kSetRowNames.end()};
}

bool MethodAvailable(const MethodInfo& method, const std::string& appDir) {
    if (!method.program) return true;
    const FoundProgram found = FindProgram(appDir, *method.program, FindOnPath("wine"));
    return found.where == ProgramLocation::Native || found.where == ProgramLocation::ThroughWine;
}

std::vector<MethodResult> RunMethod(const MethodInfo& method, const Spectrum& spectrum,
                                    const MethodSettings& settings, ProcessLauncher& launcher,
                                    std::span<const MethodResult> earlier) {
    // Too few wavelengths give a note and no numbers (helix222 says so itself).
    if (method.method != AnalysisMethod::Helix222)
        if (const auto missing = MissingWavelengths(spectrum.perNanometre, method.name)) {
            std::vector<MethodResult> rows;
            for (const std::string& name : RowNames(method)) {
                MethodResult r;
                r.method = name;
                r.note = *missing;
                rows.push_back(r);
            }
            return rows;
        }
    switch (method.method) {
        case AnalysisMethod::Best:
            return {BestRow(spectrum, settings, launcher, earlier)};
        case AnalysisMethod::LeastSquares:
            return LeastSquaresRows(spectrum, BasisOf(settings));
        case AnalysisMethod::Helix222:
            return {Helix222Row(spectrum, settings)};
        default:
            return {ProgramRow(method, spectrum, settings, launcher)};
    }
}

}  // namespace ellipton::cli
