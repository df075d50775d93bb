// The runner of the analysis programs. Programs are started from an argument
// vector in their working directory (the workbench never changes its own), so
// no path, blank or quote in a file name can change what is run.
#include "workbench/analysis/runner.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"

namespace fs = std::filesystem;

namespace ellipton {

namespace programs {
const ExternalProgram Varselec{
    .nativeName = "varslc1",
    .exeName = "varslc1.exe",
    .absenceText = "Varselec program (varslc1.exe) is absent in the ",
    .args = {"CON"},
    .dataFiles = {"s.ori", "ss.ori"},
    .output = "COMB2.OP",
};
// The chosen model file reaches tornal2 as "ssdata", written by its driver.
const ExternalProgram Tornal2{
    .nativeName = "tornal2",
    .exeName = "tornal2.exe",
    .absenceText = "Self consistent program (tornal2.exe) is absent in the ",
    .args = {"CON"},
    .dataFiles = {"cddata.t2"},
    .output = "output",
};
const ExternalProgram Tornal3{
    .nativeName = "tornal3_mod",
    .exeName = "tornal3_mod.exe",
    .absenceText = "Self consistent program (tornal3_mod.exe) is absent in the ",
    .args = {"CON"},
    .dataFiles = {"CDDATA.*", "SSDATA.*"},
    .output = "protein.ssc",
};
const ExternalProgram K2D{
    .nativeName = "K2D",
    .exeName = "K2D.EXE",
    .absenceText = "Neural Network program (K2D.exe) is absent in the ",
    .args = {},
    .dataFiles = {"weights.dat"},
    .output = "TAUX.TXT",
};
const ExternalProgram Contin{
    .nativeName = "CONTIN",
    .exeName = "CONTIN.EXE",
    .absenceText = "CONTIN program (CONTIN.EXE) is absent in the ",
    .args = {},
    .dataFiles = {"CONTIN.REF"},
    .output = "CONTIN.CNT",
};
}  // namespace programs

bool ProgramPresent(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (ProgramPresent(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The Windows program under any letter case: its name came from a file system
// that did not tell cases apart.
std::string FindExe(const std::string& appDir, const std::string& exeName) {
    const std::string exact = appDir + "/" + exeName;
    if (ProgramPresent(exact)) return exact;
    std::error_code ec;
    for (fs::directory_iterator it(appDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, exeName) && ProgramPresent(it->path().string()))
            return it->path().string();
    }
    return "";
}

}  // namespace

FoundProgram FindProgram(const std::string& appDir, const ExternalProgram& program,
                         const std::string& wine) {
    const std::string native = appDir + "/" + program.nativeName;
    if (ProgramPresent(native)) return {ProgramLocation::Native, native};
    const std::string exe = FindExe(appDir, program.exeName);
    if (exe.empty()) return {ProgramLocation::Absent, ""};
    return {wine.empty() ? ProgramLocation::NeedsWine : ProgramLocation::ThroughWine, exe};
}

ProgramCommand CommandFor(const ExternalProgram& program, const FoundProgram& found,
                          const std::string& wine, const std::string& workingDir) {
    ProgramCommand command;
    command.workingDir = workingDir;
    if (found.where == ProgramLocation::ThroughWine) {
        command.program = wine;
        command.args.push_back(found.path);
    } else {
        command.program = found.path;
    }
    command.args.insert(command.args.end(), program.args.begin(), program.args.end());
    return command;
}

std::string AbsenceText(const Workspace& ws, const std::string& description) {
    return description + ws.AppDir + " directory";
}

void AbsenceMessage(Ui& ui, const Workspace& ws, const std::string& description) {
    ui.message(AbsenceText(ws, description), MsgIcon::Information);
}

std::string NeedsWineMessage(const Workspace& ws, const ExternalProgram& program) {
    return "The program " + program.exeName + " in the " + ws.AppDir +
           " directory is a Windows program: install wine to run it.";
}

std::optional<ProgramCommand> CheckProgram(const Workspace& ws, Ui& ui,
                                           const ExternalProgram& program) {
    const std::string wine = FindOnPath("wine");
    const FoundProgram found = FindProgram(ws.AppDir, program, wine);
    switch (found.where) {
        case ProgramLocation::Absent:
            AbsenceMessage(ui, ws, program.absenceText);
            return std::nullopt;
        case ProgramLocation::NeedsWine:
            ui.message(NeedsWineMessage(ws, program), MsgIcon::Information);
            return std::nullopt;
        default:
            return CommandFor(program, found, wine);
    }
}

ProcessId StartProgram(ProcessLauncher& launcher, const ProgramCommand& command) {
    return launcher.start(command.program, command.args, command.workingDir);
}

bool IsProgramRunning(ProcessLauncher& launcher, ProcessId pid) {
    return pid != 0 && launcher.isRunning(pid);
}

void WaitForProgram(ProcessLauncher& launcher, ProcessId pid,
                    const std::function<void()>& betweenPolls) {
    if (!betweenPolls) {
        if (pid != 0) launcher.waitForEnd(pid);
        return;
    }
    while (IsProgramRunning(launcher, pid)) {
        if (betweenPolls) betweenPolls();
        // A short sleep between polls: the windows stay responsive and no
        // processor core is kept busy while the program computes.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void WaitForProgram(ProcessLauncher& launcher, Ui& ui, ProcessId pid) {
    WaitForProgram(launcher, pid, [&ui] { ui.processEvents(); });
}

void RunProgram(ProcessLauncher& launcher, Ui& ui, const ProgramCommand& command) {
    WaitForProgram(launcher, ui, StartProgram(launcher, command));
}

namespace {

// The data files of the program folder that a ".*" pattern or a plain name stands for.
std::vector<fs::path> DataFilesIn(const std::string& appDir, const std::string& pattern) {
    std::vector<fs::path> found;
    if (pattern.size() < 2 || pattern.compare(pattern.size() - 2, 2, ".*") != 0) {
        if (ProgramPresent(appDir + "/" + pattern)) found.push_back(fs::path(appDir) / pattern);
        return found;
    }
    const std::string prefix = pattern.substr(0, pattern.size() - 1);  // keeps the dot
    std::error_code ec;
    for (fs::directory_iterator it(appDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && ProgramPresent(it->path().string()))
            found.push_back(it->path());
    }
    return found;
}

}  // namespace

RunFolder::RunFolder(const std::string& appDir, const ExternalProgram& program,
                     const std::string& under) {
    std::error_code ec;
    const fs::path base = under.empty() ? fs::temp_directory_path(ec) : fs::path(under);
    std::string pattern = (base / "ellipton-run-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) throw FileNotWritten(pattern);
    path_ = pattern;
    for (const std::string& name : program.dataFiles)
        for (const fs::path& from : DataFilesIn(appDir, name)) {
            // Copies, not links: a program that opens its data for update must
            // not reach into the program folder.
            fs::copy_file(from, fs::path(path_) / from.filename(), ec);
            if (ec) throw FileNotWritten(file(from.filename().string()));
        }
}

RunFolder::~RunFolder() {
    if (kept_) return;
    std::error_code ec;
    // A folder that cannot be removed (a file still held open by a program
    // that outlived its run) stays in the temporary folder, which the system
    // clears; nothing of the user's is lost and the result copy is made.
    fs::remove_all(path_, ec);
}

void RunFolder::write(const std::string& name, const std::string& text) const {
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw FileNotWritten(path);
    out << text;
    out.close();
    if (!out) throw FileNotWritten(path);
}

std::string BasePath(const std::string& fileName) {
    if (fileName.size() < 4)
        throw InvalidValue("the file name " + fileName + " is too short to hold an extension");
    return WithoutExtension(fileName);
}

std::string SummaryPath(const Workspace& ws) {
    return BasePath(ws.spectra.analysed().sourcePath) + ".SUM";
}

std::string CopyBesideSpectrum(const Workspace& ws, const std::string& source,
                               const std::string& extension) {
    const std::string target = BasePath(ws.spectra.analysed().sourcePath) + extension;
    if (!ProgramPresent(source)) throw FileNotFound(source);
    std::error_code ec;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) throw FileNotWritten(target);
    return target;
}

}  // namespace ellipton
