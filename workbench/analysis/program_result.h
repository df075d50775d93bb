// What an analysis program found, in a form meant for programs: its fractions
// by class name, the NRMSD of its fit and the spectrum it rebuilt, or the
// reason it found none. Each program writes it beside its documented report
// files (which stay as they are) as RESULT.TSV, a small tab-separated text;
// the workbench's summary, the command line and any method that combines
// several programs' answers read it here instead of the reports' columns.
//
// RESULT.TSV, one record per line, fields separated by one tab:
//   ellipton-result <TAB> 1                  first line: the format and its version
//   program <TAB> NAME                       the program that wrote it
//   fraction <TAB> CLASS <TAB> VALUE         one per class, in the program's order
//   nrmsd <TAB> VALUE                        when the program rebuilt the spectrum
//   point <TAB> NM <TAB> MEASURED <TAB> REBUILT   the fit, in the program's order
//   note <TAB> TEXT                          why a value is missing (no tab or line end)
// Fractions are fractions of 1. Class names: helix, sheet, turn, pp2, other;
// a program that splits a class adds its parts after it under names of its own
// (e.g. "sheet-antiparallel"); readers take the classes they know. Values are
// decimal numbers with a period, never "nan" or "inf". Unknown records are
// skipped, so later versions may add some.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/analysis/fitted_spectrum.h"

namespace ellipton {

inline constexpr const char* ProgramResultFileName = "RESULT.TSV";

struct ClassFraction {
    std::string name;
    double value = 0;
};

struct ProgramResult {
    std::string program;
    std::vector<ClassFraction> fractions;
    std::optional<double> nrmsd;
    FittedSpectrum fitted;  // empty when the program rebuilt no spectrum
    std::string note;       // why there is no fraction (or a remark beside them)

    // The fraction of that class, when the program gave one.
    std::optional<double> fraction(std::string_view name) const;
    void add(std::string name, double value) { fractions.push_back({std::move(name), value}); }
};

// A class of a method: the shared class it belongs to (helix, sheet, turn, pp2
// or other) and its own name (the same when it is the whole shared class).
struct MethodClass {
    std::string shared;
    std::string own;
};

// Adds one fraction per class of a method: first each shared class it has,
// the sum of its classes under it, in the order helix, sheet, turn, pp2, other;
// then each class whose own name differs from its shared one.
void AddClassFractions(ProgramResult& result, const std::vector<MethodClass>& classes,
                       const std::vector<double>& values);

// Sets the rebuilt spectrum and, when it is a number, its NRMSD.
void SetFit(ProgramResult& result, FittedSpectrum fitted);

// A RESULT.TSV that cannot be read as one: what is wrong, and on which line.
class ProgramResultError : public std::runtime_error {
  public:
    ProgramResultError(int line, const std::string& what);
    int line() const { return line_; }

  private:
    int line_;
};

// The text of RESULT.TSV. Throws std::invalid_argument for a value that is not
// finite: a program writes no number it does not have.
std::string ProgramResultText(const ProgramResult& result);

// Reads the text of RESULT.TSV; ProgramResultError when it is not one (no
// header, a field that is not a number, a point without its three numbers).
ProgramResult ReadProgramResult(std::string_view text);

}  // namespace ellipton
