// The least-squares fit of the loaded spectrum against the basis spectra of the
// five reference sets of DATA.CD, and the Gauss-Jordan elimination it solves
// its normal equations with.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "workbench/analysis/fitted_spectrum.h"
#include "workbench/state/basis_spectra.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// Storage of the normal equations: indices 0..4, at most 4 by 4 in use.
using NormalMatrix = std::array<std::array<double, 5>, 5>;
using NormalVector = std::array<double, 5>;

// Solves a x = c in place for the n unknowns (0 <= n <= 5) by Gauss-Jordan
// elimination with complete pivoting: on return c holds x and a the inverse of
// the matrix. Returns false when the determinant became exactly 0 at a step:
// the elimination stopped there and the interchanges made so far were undone,
// so c and a then carry no information. det receives the determinant (0 when
// singular).
bool GaussJordan(int n, NormalMatrix& a, NormalVector& c, double& det);

// The fit's numbering of the reference sets (1..5) and the block of DATA.CD
// (1..5) that each one uses.
inline constexpr std::array<int, 6> FitSetBlock = {0, 5, 2, 1, 3, 4};
inline constexpr std::array<const char*, 6> FitSetNames = {"",          "Fasman   ", "Chen     ",
                                                           "Bolotina ", "Chang    ", "Yang     "};

// The messages of the fit, which the command that runs it shows.
inline constexpr const char* SingularSetMessage = "No solution determinant is nil";
std::string TooManyPointsMessage();  // "Number of points > 1000 no fit possible"

// One set's fractions; a three-class set has no turn (0).
struct SetFractions {
    double helix = 0, sheet = 0, turn = 0, coil = 0;
    // The set's normal equations were singular: the fractions are what the
    // stopped elimination left.
    bool singular = false;
};

// What the fit found.
struct LeastSquaresResult {
    bool tooManyPoints = false;  // the spectrum has more points than the fit takes: nothing fitted
    std::array<std::optional<SetFractions>, 6> sets;  // sets 1..5; none after a stop
    // Why the fit stopped before the last set (a value that is not a number,
    // more matched rows than the tables hold); empty when it did not.
    std::string stoppedBy;
};

// Fits the analysed spectrum against the five sets, in order.
LeastSquaresResult FitLeastSquares(const Spectrum& spectrum, const BasisSpectra& refSets);

// The least-squares result table that FIT.VAL prints: each set's name and
// fractions (sets 1..5) as its last fit left them.
struct LeastSquaresTable {
    Table<std::string, 6> setName;
    Table<double, 6> helix, sheet, turn, coil;

    // Puts the sets the fit reached into the table; the other sets keep what an
    // earlier fit left. A three-class set's turn is never written.
    void keep(const LeastSquaresResult& fit);
};

// The spectrum that set k's solution in the table rebuilds from the set's basis
// spectra, at the wavelengths of the grid the fit matched, beside the measured
// values (the classes go back to the basis columns as the fit stored them).
FittedSpectrum LeastSquaresRebuilt(const NanometreGrid& grid, const BasisSpectra& refSets,
                                   const LeastSquaresTable& table, int k);

}  // namespace ellipton
