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
#include "workbench/analysis/programs/run_inputs.h"
#include "workbench/analysis/programs/summary_lines.h"
#include "workbench/state/errors.h"
#include "workbench/state/text_reader.h"

namespace ellipton::cli {

namespace {

constexpr std::array<MethodInfo, 8> kMethods = {{
    {AnalysisMethod::LeastSquares, "lsq", nullptr},
    {AnalysisMethod::Helix222, "helix222", nullptr},
    {AnalysisMethod::Tornal3, "tornal3", &programs::Tornal3},
    {AnalysisMethod::Tornal2, "tornal2", &programs::Tornal2},
    {AnalysisMethod::K2d, "k2d", &programs::K2D},
    {AnalysisMethod::Contin, "contin", &programs::Contin},
    {AnalysisMethod::Varselec, "varselec", &programs::Varselec},
    {AnalysisMethod::Best, "best", nullptr},
}};

constexpr std::array<const char*, 6> kSetRowNames = {
    "", "lsq-fasman", "lsq-chen", "lsq-bolotina", "lsq-chang", "lsq-yang"};

// A field of a result line as a number; nothing for a blank or non-numeric field
// (K2D's "n/a", a column of asterisks).
std::optional<double> Number(std::string_view field) {
    std::string text(field);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \r\n");
    text = text.substr(first, last - first + 1);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> Tokens(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

std::optional<double> TokenAt(const std::vector<std::string>& tokens, std::size_t i) {
    return i < tokens.size() ? Number(tokens[i]) : std::nullopt;
}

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

// The report's last line of substance before its closing text: where
// tornal3_mod says why it found no solution.
std::string LastMeaningfulLine(std::string text) {
    const auto end = text.rfind(" End of Program");
    if (end != std::string::npos) text.resize(end);
    TextReader in(text);
    std::string last;
    while (!in.eof()) {
        std::string line = in.readLine();
        if (line.find_first_not_of(" *_") != std::string::npos) last = line;
    }
    const auto first = last.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : last.substr(first);
}

// --- The workbench's own methods --------------------------------------------

std::vector<MethodResult> LeastSquaresRows(Workspace& ws) {
    std::vector<MethodResult> rows;
    const LeastSquaresResult fit = FitLeastSquares(ws.spectra.analysed(), ws.RefSets);
    KeepFit(ws, fit);
    for (int k = 1; k <= 5; ++k) {
        MethodResult r;
        r.method = kSetRowNames[k];
        if (const auto& set = fit.sets[static_cast<std::size_t>(k)]) {
            r.helix = set->helix;
            r.sheet = set->sheet;
            if (k == 3 || k == 4) r.turn = set->turn;
            r.other = set->coil;
            r.fitted = LeastSquaresRebuilt(ws, k);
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

MethodResult Helix222Row(const Workspace& ws, const MethodSettings& settings) {
    MethodResult r;
    r.method = "helix222";
    if (!settings.residues) {
        r.note = "helix222 needs the chain length: give --residues N";
        return r;
    }
    const NanometreGrid& grid = ws.spectra.analysed().perNanometre;
    for (std::size_t p = 0; p < grid.values.size(); ++p)
        if (grid.wavelengths[p] == 222)
            r.helix = HelixPercent(grid.values[p], *settings.residues) / 100;
    CompleteRow(r, No222Message);
    return r;
}

// --- The analysis programs ----------------------------------------------------

struct ProgramRun {
    std::string output;      // the result file's text
    std::string comparison;  // CalcCD.OUT, when the program writes one
    std::string report;      // the program's report, for the reason of a failure
};

// The input files of each program, by the drivers' own writers, the settings
// forms confirmed as they open; when they were not written, the reason (empty
// when the writer gives none).
std::optional<std::string> WriteInputs(AnalysisMethod method, Workspace& ws,
                                       const RunFolder& folder) {
    Tornal2Defaults tornal2;
    VarselecDefaults varselec;
    const std::string notWritten;
    switch (method) {
        case AnalysisMethod::Tornal3:
            WriteTornal3Inputs(ws, folder);
            return std::nullopt;
        case AnalysisMethod::Tornal2:
            if (!WriteTornal2Inputs(ws, folder, tornal2)) return notWritten;
            return std::nullopt;
        case AnalysisMethod::K2d:
            return WriteK2dInputs(ws, folder);
        case AnalysisMethod::Contin:
            WriteContinInputs(ws, folder);
            return std::nullopt;
        case AnalysisMethod::Varselec:
            if (!WriteVarselecInputs(ws, folder, varselec)) return notWritten;
            return std::nullopt;
        default:
            return notWritten;
    }
}

// The classes of each result, read by the workbench's summary readers.
void ReadResult(AnalysisMethod method, Workspace& ws, const RunFolder& folder,
                const ProgramRun& run, MethodResult& r) {
    switch (method) {
        case AnalysisMethod::Tornal3: {
            // Reference set 5: helix, sheet, turn, polyproline II, unordered.
            const auto t = Tokens(Tornal3SummaryLine(run.output).substr(24));
            r.helix = TokenAt(t, 0);
            r.sheet = TokenAt(t, 1);
            r.turn = TokenAt(t, 2);
            r.pp2 = TokenAt(t, 3);
            r.other = TokenAt(t, 4);
            r.fitted = ReadCalcCdOut(run.comparison);
            break;
        }
        case AnalysisMethod::Tornal2: {
            // Seven 7-character columns under HELIX BETA TURN PP2 OTHERS F-Sum CDRMS;
            // a class the model does not count stays blank.
            const std::string line = Tornal2SummaryLine(run.output);
            auto column = [&](std::size_t i) {
                const std::size_t at = 24 + 7 * i;
                return at < line.size() ? Number(line.substr(at, 7)) : std::nullopt;
            };
            r.helix = column(0);
            r.sheet = column(1);
            r.turn = column(2);
            r.pp2 = column(3);
            r.other = column(4);
            r.fitted = ReadCalcCdOut(run.comparison);
            break;
        }
        case AnalysisMethod::K2d: {
            const auto t = Tokens(K2dSummaryLine(run.output).substr(12));
            r.helix = TokenAt(t, 0);
            r.sheet = TokenAt(t, 1);
            r.other = TokenAt(t, 2);
            break;
        }
        case AnalysisMethod::Contin: {
            const auto t = Tokens(ContinSummaryLine(run.output).substr(25));
            r.helix = TokenAt(t, 0);
            r.sheet = TokenAt(t, 1);
            r.other = TokenAt(t, 2);
            r.fitted = ReadContinFit(run.output);
            break;
        }
        case AnalysisMethod::Varselec: {
            // The result analysis with its default bounds; its class means are
            // percentages, and the two sheet classes are added.
            folder.write("COMB2.OUT", run.output);
            CriterionDefaults criterion;
            NoListingWindow window;
            if (const auto failure =
                    AnalyseVarselec(ws, folder.file("COMB2.OUT"), criterion, window)) {
                r.note = VarselecAnalysisStopped + *failure;
                break;
            }
            const std::string listing = ReadWholeFile(folder.file("COMB2.LST"));
            TextReader in(listing);
            std::array<std::optional<double>, 6> means;
            while (!in.eof()) {
                const std::string line = in.readLine();
                for (int c = 1; c <= 5; ++c)
                    if (line.rfind(ws.ClassLabel(c), 0) == 0) {
                        const auto t = Tokens(line.substr(ws.ClassLabel(c).size()));
                        if (const auto v = TokenAt(t, 0))
                            means[static_cast<std::size_t>(c)] = *v / 100;
                    }
            }
            r.helix = means[1];
            if (means[2] || means[3]) r.sheet = means[2].value_or(0) + means[3].value_or(0);
            r.turn = means[4];
            r.other = means[5];
            if (!r.helix)
                r.note = "no Varselec combination has a total content within 10 % to 110 %";
            else
                r.fitted = ReadCalcCdOut(run.comparison);
            break;
        }
        default:
            break;
    }
}

MethodResult ProgramRow(const MethodInfo& info, Workspace& ws, const MethodSettings& settings,
                        ProcessLauncher& launcher) {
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
        r.note = NeedsWineMessage(ws, program);
        return r;
    }
    if (info.method == AnalysisMethod::K2d) {
        bool low = false, high = false;
        for (int wl : ws.spectra.analysed().perNanometre.wavelengths) {
            low = low || wl <= 200;
            high = high || wl >= 240;
        }
        if (!low || !high) {
            r.note = low ? "the spectrum does not reach 240 nm (K2D needs 200 to 240 nm)"
                         : "the spectrum does not reach 200 nm (K2D needs 200 to 240 nm)";
            return r;
        }
    }
    try {
        const RunFolder folder(settings.appDir, program, settings.runFolders);
        if (const auto refused = WriteInputs(info.method, ws, folder)) {
            r.note =
                refused->empty() ? program.nativeName + "'s input could not be written" : *refused;
            return r;
        }
        const ProgramCommand command = CommandFor(program, found, wine, folder.path());
        const ProcessId pid = StartProgram(launcher, command);
        if (pid == 0) {
            r.note = program.nativeName + " could not be started";
            return r;
        }
        WaitForProgram(launcher, pid, {});
        ProgramRun run;
        const std::string output = folder.file(program.output);
        if (!ProgramPresent(output)) {
            // tornal3_mod explains a failure in its report, the others on their console.
            std::string reason;
            for (const char* name : {"TORNAL3.OUT", ConsoleFileName})
                if (reason.empty() && ProgramPresent(folder.file(name)))
                    reason = LastMeaningfulLine(ReadWholeFile(folder.file(name)));
            r.note = program.nativeName + " gave no result" + (reason.empty() ? "" : ": " + reason);
            return r;
        }
        run.output = ReadWholeFile(output);
        if (ProgramPresent(folder.file("CalcCD.OUT")))
            run.comparison = ReadWholeFile(folder.file("CalcCD.OUT"));
        ReadResult(info.method, ws, folder, run, r);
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

std::vector<MethodResult> RunMethod(const MethodInfo& method, Workspace& ws,
                                    const MethodSettings& settings, ProcessLauncher& launcher,
                                    std::span<const MethodResult> earlier) {
    switch (method.method) {
        case AnalysisMethod::Best:
            return {BestRow(ws, settings, launcher, earlier)};
        case AnalysisMethod::LeastSquares:
            return LeastSquaresRows(ws);
        case AnalysisMethod::Helix222:
            return {Helix222Row(ws, settings)};
        default:
            return {ProgramRow(method, ws, settings, launcher)};
    }
}

}  // namespace ellipton::cli
