// The Fit menu of the main window: the dispatcher that runs one estimate on the
// spectrum loaded last, or all of them in turn with their summary file, and the
// least-squares report FIT.VAL.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "workbench/analysis/least_squares.h"
#include "workbench/analysis/result_display.h"
#include "workbench/analysis/runner.h"
#include "workbench/platform/ui.h"
#include "workbench/refsets/set_session.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/basis_spectra.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

enum class FitCommand {
    LeastSquares,
    Varselec,
    HelixFromEllipticity,
    Tornal2,
    Tornal3,
    K2D,
    Contin,
    AllMethods,
};

// One item of the Fit menu.
struct FitMenuItem {
    FitCommand command;
    const char* caption;
    // The outside program of the method (its absence message included); nullptr
    // for the workbench's own estimates and for "&All methods".
    const ExternalProgram* program;
    // Shown when a file of the method is missing and the method ran on its own;
    // nullptr: nothing is shown.
    const char* missingFileMessage;
    bool separatorBefore = false;
};

// The Fit menu in its order.
inline const std::array<FitMenuItem, 8> FitMenuItems = {{
    {FitCommand::LeastSquares, "&Least square fit", nullptr, nullptr},
    {FitCommand::Varselec, "&Varselec", &programs::Varselec, "Error in Halden program Varselec"},
    {FitCommand::HelixFromEllipticity, "&Calculate from ellipticity", nullptr, nullptr},
    {FitCommand::Tornal2, "&Self consistent method (tornal2)", &programs::Tornal2,
     "Error in Self consistent program"},
    {FitCommand::Tornal3, "&Self consistent method (tornal3)", &programs::Tornal3,
     "Error in Self consistent program"},
    {FitCommand::K2D, "&K2D (neural network)", &programs::K2D, "Error in the K2D.exe program"},
    {FitCommand::Contin, "&Contin (Linear combination)", &programs::Contin, nullptr},
    {FitCommand::AllMethods, "&All methods", nullptr, nullptr, true},
}};

const FitMenuItem& FitMenuItemOf(FitCommand command);

// Fit > "&Calculate from ellipticity": asks for the number of residues (until a
// non-zero number is given, offering residueCount, the count typed last, which
// it keeps) and shows the helix content of the spectrum. A spectrum without a
// point at 222 nm gets a message and nothing is asked.
void HelixFromEllipticity(const Spectrum& spectrum, std::int16_t& residueCount, Ui& ui);

// The message of a command with no failure message of its own that a fault
// ended: "Least square fit stopped: " and the cause.
std::string CommandStoppedMessage(FitCommand command, const std::string& cause);

// The methods that "&All methods" runs after the least-squares fit, in order.
inline constexpr std::array<FitCommand, 5> AllMethodsOrder = {
    FitCommand::Tornal2, FitCommand::Tornal3, FitCommand::K2D, FitCommand::Contin,
    FitCommand::Varselec};

enum class RunMode {
    Single,      // the method chosen on its own: its result is shown in the results editor
    AllMethods,  // under "&All methods": the method adds its line to the summary file
};

// The driver of one analysis program.
class MethodDriver {
  public:
    virtual ~MethodDriver() = default;
    // Runs the method on the file buffers. Returns false when it ended early
    // (program absent, settings dialog cancelled): the whole command ends there.
    // A missing file (FileNotFound), a file that cannot be written
    // (FileNotWritten, naming its path) or must not be replaced
    // (ResultNotReplaced), and a program that gave no result (ProgramFailed,
    // with its reason) end the command. Any other WorkbenchError ends this
    // method only. Under AllMethods the Varselec driver, which runs last,
    // shows the summary.
    virtual bool run(RunMode mode) = 0;
};

// The method of a program for which the workbench has no driver in place (a
// front end that wires only some of them): the presence check with its absence
// message, then a notice that the method cannot be run here.
class UnavailableMethod : public MethodDriver {
  public:
    UnavailableMethod(std::string programDir, Ui& ui, const ExternalProgram& program,
                      std::string methodName)
        : programDir_(std::move(programDir)),
          ui_(ui),
          program_(program),
          methodName_(std::move(methodName)) {}
    bool run(RunMode mode) override;

  private:
    std::string programDir_;
    Ui& ui_;
    const ExternalProgram& program_;
    std::string methodName_;
};

// The five lines of the least-squares table, as FIT.VAL and the summary print them.
std::string FitSetLine(const LeastSquaresTable& table, int k);

// Line 5 of FIT.VAL: each class name starts where its values start in the set
// lines, so that a fraction is read under its own heading.
inline constexpr const char* FitValHeader =
    "                          Helix  Sheet  Turn        Coil    Total";

// dataDir/FIT.VAL.
std::string FitValPath(const std::string& dataDir);
// The extension of FIT.VAL's copy beside the spectrum (as ".SC3" is tornal3's):
// the least-squares fit.
inline constexpr const char* FitValCopyExtension = ".LSQ";

// Writes FIT.VAL into dataDir (made when missing) from the result table and the
// analysed spectrum's file name; false when it could not be written.
bool WriteFitFile(const Spectrum& analysed, const LeastSquaresTable& table,
                  const std::string& dataDir);

inline constexpr const char* SummaryHeader =
    "                          HELIX  BETA  TURN   PP2    OTHERS  F-Sum CDRMS";

class FitMenu {
  public:
    // The menu analyses spectra's analysed spectrum with the least-squares
    // basis, the helix estimate keeps its residue count in choices, and the
    // programs are looked for in programDir. editor: the results editor.
    // dataDir: the user's data folder, where FIT.VAL is written (the program
    // folder may be read-only and is shared by every user).
    FitMenu(SpectrumSet& spectra, const BasisSpectra& basis, AnalysisChoices& choices,
            std::string programDir, Ui& ui, ResultEditorWindow& editor, std::string dataDir);

    void run(FitCommand command);

    // Puts the driver of a program's method in place (it must outlive the
    // menu); until then the method is an UnavailableMethod.
    void setDriver(FitCommand command, MethodDriver& driver);

    const std::string& dataDir() const { return dataDir_; }
    // The least-squares result table of the session (FIT.VAL prints it).
    LeastSquaresTable& leastSquaresTable() { return leastSquares_; }
    std::string fitValPath() const { return FitValPath(dataDir_); }

    // The session's reference sets (it must outlive the menu): the summary of
    // "&All methods" names the one in use.
    void useReferenceSets(refsets::ReferenceSetSession& sets) { referenceSets_ = &sets; }

  private:
    void runCommand(FitCommand command);
    // Least squares and FIT.VAL; false when the command ends there.
    bool fitAndWrite();
    void startSummary();
    MethodDriver& driverOf(FitCommand command);

    SpectrumSet& spectra_;
    const BasisSpectra& basis_;
    AnalysisChoices& choices_;
    std::string programDir_;
    Ui& ui_;
    ResultEditorWindow& editor_;
    std::string dataDir_;
    LeastSquaresTable leastSquares_;
    std::array<std::unique_ptr<UnavailableMethod>, FitMenuItems.size()> unavailable_;
    std::array<MethodDriver*, FitMenuItems.size()> drivers_{};
    refsets::ReferenceSetSession* referenceSets_ = nullptr;
};

}  // namespace ellipton
