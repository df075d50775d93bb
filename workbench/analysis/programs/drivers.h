// The drivers of the five analysis programs. They share one sequence (presence
// check, a private run folder, settings and input files, start and wait, the
// result copy beside the spectrum, then the editor or the summary line); what
// differs between them is data and a few steps of their own.
#pragma once

#include <functional>
#include <string>

#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/programs/run_inputs.h"
#include "workbench/analysis/result_display.h"
#include "workbench/analysis/runner.h"
#include "workbench/platform/process.h"
#include "workbench/refsets/set_session.h"
#include "workbench/state/menu_state.h"

namespace ellipton {

// What every driver works with.
struct DriverContext {
    SpectrumSet& spectra;  // the analysed spectrum and the files results must not replace
    MenuState& menus;
    AnalysisChoices& choices;  // each program's settings, asked and kept by its run
    std::string programDir;    // the folder of the programs and their data files
    Ui& ui;
    ProcessLauncher& launcher;
    ResultEditorWindow& editor;  // the results editor
    // Lets the window show the menus switched off while a program runs and on
    // again after it.
    std::function<void()> menusChanged = {};
    // The reference sets of the session: the current one gives the programs
    // their reference files (none: the program folder's, as shipped).
    refsets::ReferenceSetSession* referenceSets = nullptr;
};

// The Varselec result analysis that "&All methods" runs on the ".OUT" copy
// (its path given) before it reads the listing for the summary.
using VarselecResultAnalysis = std::function<void(const std::string& resultPath)>;

class ProgramDriver : public MethodDriver {
  public:
    bool run(RunMode mode) override;

  protected:
    ProgramDriver(DriverContext ctx, const ExternalProgram& program, std::string extension,
                  refsets::Method method)
        : ctx_(ctx), program_(program), extension_(std::move(extension)), method_(method) {}

    // Settings and input files, written into the run's folder by the program's
    // input writer (run_inputs.h); false when the driver ends here.
    virtual bool prepare(const RunFolder& folder) = 0;
    // After the copy (its path given), before it is shown or summarised.
    virtual void afterCopy(const std::string& /*copy*/) {}
    // The summary piece taken from the copy under "&All methods".
    virtual std::string summaryPiece(const std::string& copy) const = 0;
    // Under "&All methods": adds the summary piece (Varselec also shows the summary).
    virtual void summarise(const std::string& copy);

    void appendToSummary(const std::string& text) const;

    // The folder of the chosen set's reference files in this run, or "" when
    // the program folder's serve.
    const std::string& setFilesFolder() const { return setFilesFolder_; }

    DriverContext ctx_;
    const ExternalProgram& program_;
    std::string extension_;
    refsets::Method method_;

  private:
    // Puts the chosen set's files into the run's folder: the number of
    // reference proteins they hold, or nothing when the set cannot serve the
    // method (said to the user, or in the summary under "&All methods").
    std::optional<std::size_t> placeReferenceFiles(const RunFolder& folder, RunMode mode);

    std::string setFilesFolder_;
    std::string setLines_;  // the lines that head this run's result copy
};

class Tornal3Driver : public ProgramDriver {
  public:
    explicit Tornal3Driver(DriverContext ctx)
        : ProgramDriver(ctx, programs::Tornal3, ".SC3", refsets::Method::Tornal3) {}

  protected:
    bool prepare(const RunFolder& folder) override;
    std::string summaryPiece(const std::string& copy) const override;
};

class Tornal2Driver : public ProgramDriver {
  public:
    Tornal2Driver(DriverContext ctx, Tornal2DialogView& dialog)
        : ProgramDriver(ctx, programs::Tornal2, ".SCM", refsets::Method::Tornal2),
          dialog_(dialog) {}

  protected:
    bool prepare(const RunFolder& folder) override;
    void afterCopy(const std::string& copy) override;
    std::string summaryPiece(const std::string& copy) const override;

  private:
    Tornal2DialogView& dialog_;
};

class K2dDriver : public ProgramDriver {
  public:
    explicit K2dDriver(DriverContext ctx)
        : ProgramDriver(ctx, programs::K2D, ".K2D", refsets::Method::K2D) {}

  protected:
    bool prepare(const RunFolder& folder) override;
    std::string summaryPiece(const std::string& copy) const override;
};

class ContinDriver : public ProgramDriver {
  public:
    explicit ContinDriver(DriverContext ctx)
        : ProgramDriver(ctx, programs::Contin, ".CNT", refsets::Method::Contin) {}

  protected:
    bool prepare(const RunFolder& folder) override;
    std::string summaryPiece(const std::string& copy) const override;
};

class VarselecDriver : public ProgramDriver {
  public:
    VarselecDriver(DriverContext ctx, VarselecDialogView& dialog, VarselecResultAnalysis analyse)
        : ProgramDriver(ctx, programs::Varselec, ".OUT", refsets::Method::Varselec),
          dialog_(dialog),
          analyse_(std::move(analyse)) {}

  protected:
    bool prepare(const RunFolder& folder) override;
    std::string summaryPiece(const std::string& listing) const override;
    void summarise(const std::string& copy) override;

  private:
    VarselecDialogView& dialog_;
    VarselecResultAnalysis analyse_;
};

// The five program drivers of the Fit menu, as the main window and the tests
// put them in place.
struct ProgramDrivers {
    ProgramDrivers(DriverContext ctx, Tornal2DialogView& tornal2Dialog,
                   VarselecDialogView& varselecDialog, VarselecResultAnalysis analyseVarselec)
        : tornal3(ctx),
          tornal2(ctx, tornal2Dialog),
          k2d(ctx),
          contin(ctx),
          varselec(ctx, varselecDialog, std::move(analyseVarselec)) {}

    // Each driver behind its Fit menu command.
    void installIn(FitMenu& menu) {
        menu.setDriver(FitCommand::Varselec, varselec);
        menu.setDriver(FitCommand::Tornal2, tornal2);
        menu.setDriver(FitCommand::Tornal3, tornal3);
        menu.setDriver(FitCommand::K2D, k2d);
        menu.setDriver(FitCommand::Contin, contin);
    }

    Tornal3Driver tornal3;
    Tornal2Driver tornal2;
    K2dDriver k2d;
    ContinDriver contin;
    VarselecDriver varselec;
};

}  // namespace ellipton
