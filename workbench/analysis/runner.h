// What the drivers of the analysis programs share: finding a program in the
// program folder, starting it without a shell in its working directory,
// waiting for it while the windows stay usable, and copying its output beside
// the spectrum file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/platform/process.h"
#include "workbench/platform/ui.h"
#include "workbench/state/workspace.h"

namespace ellipton {

// One of the console programs that sit in the program folder.
struct ExternalProgram {
    std::string nativeName;   // the program built for this platform, looked for first
    std::string exeName;      // the Windows program, started through wine
    std::string absenceText;  // description of its absence message
    std::vector<std::string> args;
    // What the program reads from the program folder; each run gets its own
    // copies. A name ending in ".*" stands for every file beginning with the
    // part before the star.
    std::vector<std::string> dataFiles;
    std::string output;  // the result file the program writes in its folder
};

namespace programs {
extern const ExternalProgram Varselec;
extern const ExternalProgram Tornal2;
extern const ExternalProgram Tornal3;
extern const ExternalProgram K2D;
extern const ExternalProgram Contin;
}  // namespace programs

// How a program was found.
enum class ProgramLocation {
    Native,       // the native program: started directly
    ThroughWine,  // the .exe program, started through wine
    NeedsWine,    // only the .exe program, and wine is not installed
    Absent
};

struct FoundProgram {
    ProgramLocation where = ProgramLocation::Absent;
    std::string path;  // the program file found (empty when absent)
};

// An argument vector and the folder it runs in (empty: the workbench's own;
// the drivers always set their run's private folder).
struct ProgramCommand {
    std::string program;
    std::vector<std::string> args;
    std::string workingDir;
};

// True when a plain file of that name exists.
bool ProgramPresent(const std::string& path);

// The executable name on the search path, or "" when there is none.
std::string FindOnPath(const std::string& name);

// Looks for the program in appDir: its native name, then its .exe name in any
// letter case. wine is the path of the wine program ("" when not installed).
FoundProgram FindProgram(const std::string& appDir, const ExternalProgram& program,
                         const std::string& wine);

// The command that starts a program found by FindProgram in workingDir.
ProgramCommand CommandFor(const ExternalProgram& program, const FoundProgram& found,
                          const std::string& wine, const std::string& workingDir = {});

// The information box "<description><AppDir> directory".
std::string AbsenceText(const Workspace& ws, const std::string& description);
void AbsenceMessage(Ui& ui, const Workspace& ws, const std::string& description);

// The message shown when only the Windows program is there and wine is not.
std::string NeedsWineMessage(const Workspace& ws, const ExternalProgram& program);

// The presence check of a driver: the command that starts the program, or
// nothing after the absence (or missing-wine) message.
std::optional<ProgramCommand> CheckProgram(const Workspace& ws, Ui& ui,
                                           const ExternalProgram& program);

// The private working folder of one program run: a new folder under the
// system's temporary folder holding copies of the program's data files, where
// its input files are written and its output is read. The program folder is
// then only read (it may be an installation nobody can write to) and two runs,
// in one workbench or in two, never see each other's files. The folder and
// everything in it are removed when the run ends, unless it is kept.
class RunFolder {
  public:
    // Copies the program's data files present in appDir (a missing one is the
    // program's to report, through the output it then does not write). A folder
    // that cannot be made or filled is FileNotWritten naming the path. The folder is
    // made in under, or in the system's temporary folder when under is empty.
    RunFolder(const std::string& appDir, const ExternalProgram& program,
              const std::string& under = {});
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a whole file into the folder; FileNotWritten when it cannot be written.
    void write(const std::string& name, const std::string& text) const;
    // Leaves the folder in place at the end: a failed run's own report (such as
    // tornal3_mod's TORNAL3.OUT) stays readable.
    void keep() { kept_ = true; }

  private:
    std::string path_;
    bool kept_ = false;
};

// Starts the program and returns at once; 0 when nothing could be started.
ProcessId StartProgram(ProcessLauncher& launcher, const ProgramCommand& command);
bool IsProgramRunning(ProcessLauncher& launcher, ProcessId pid);
// Returns when the program has ended. betweenPolls runs while it is alive
// (the workbench lets its windows handle their events); a batch run passes
// nothing and blocks until the end, losing none of the poll interval.
void WaitForProgram(ProcessLauncher& launcher, ProcessId pid,
                    const std::function<void()>& betweenPolls);
// The workbench's wait: the windows keep handling their events.
void WaitForProgram(ProcessLauncher& launcher, Ui& ui, ProcessId pid);
// StartProgram then WaitForProgram.
void RunProgram(ProcessLauncher& launcher, Ui& ui, const ProgramCommand& command);

// FileName without its last four characters (the dot and extension).
std::string BasePath(const std::string& fileName);
// The summary file of the loaded spectrum: base path + ".SUM".
std::string SummaryPath(const Workspace& ws);

// Copies source onto the base path + extension, replacing it, and returns that
// path. A missing source is FileNotFound; a result that cannot be written
// FileNotWritten naming it.
std::string CopyBesideSpectrum(const Workspace& ws, const std::string& source,
                               const std::string& extension);

}  // namespace ellipton
