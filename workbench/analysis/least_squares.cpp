// Least-squares fit against the reference sets: wavelength matching, normal
// equations, and their solution by Gauss-Jordan elimination with complete
// pivoting. The fractions are not constrained: they need not be positive nor
// add up to 1.
#include "workbench/analysis/least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

namespace {
constexpr const char* TooLargeToFit = "the spectrum's values are too large to fit";
}  // namespace

bool GaussJordan(int n, NormalMatrix& a, NormalVector& c, double& det) {
    if (n < 0 || n > 5) throw TooManyValues("a system of " + std::to_string(n) + " unknowns");
    // Each step starts as "no interchange", so undoing never depends on an
    // earlier system's pivots.
    std::array<int, 5> prow{}, pcol{};
    for (int s = 0; s < 5; ++s) prow[s] = pcol[s] = s;
    std::array<double, 5> multiplier{};

    bool solved = true;
    det = 1;
    for (int s = 0; s < n; ++s) {
        double pivot = a[s][s];
        int pr = s, pc = s;
        for (int i = s; i < n; ++i)
            for (int j = s; j < n; ++j)
                if (std::fabs(a[i][j]) > std::fabs(pivot)) {  // ties keep the first found
                    pivot = a[i][j];
                    pr = i;
                    pc = j;
                }
        prow[s] = pr;
        pcol[s] = pc;
        if (pr != s) det = -det;
        if (pc != s) det = -det;
        det *= pivot;
        if (det == 0) {
            solved = false;
            break;
        }
        if (pr != s) {
            std::swap(a[pr], a[s]);
            std::swap(c[pr], c[s]);
        }
        if (pc != s)
            for (int i = 0; i < n; ++i) std::swap(a[i][pc], a[i][s]);
        for (int l = 0; l < n; ++l) {
            multiplier[l] = a[l][s];
            a[l][s] = 0;
        }
        multiplier[s] = 0;
        a[s][s] = 1;
        for (int j = 0; j < n; ++j) a[s][j] /= pivot;
        c[s] /= pivot;
        for (int l = 0; l < n; ++l) {
            if (l == s) continue;
            for (int j = 0; j < n; ++j) a[l][j] -= multiplier[l] * a[s][j];
            c[l] -= multiplier[l] * c[s];
        }
    }

    // A column interchange exchanged two unknowns, a row interchange two
    // columns of the inverse: undo both, last step first.
    for (int s = n - 1; s >= 0; --s)
        if (pcol[s] != s) {
            std::swap(c[pcol[s]], c[s]);
            std::swap(a[pcol[s]], a[s]);
        }
    for (int s = n - 1; s >= 0; --s)
        if (prow[s] != s)
            for (int i = 0; i < n; ++i) std::swap(a[i][prow[s]], a[i][s]);
    if (!solved) det = 0;
    return solved;
}

namespace {

// The working storage of one fit: the current set's table and the rows where
// its wavelengths meet the spectrum's. Indices beyond it are TooManyValues.
struct FitStorage {
    Table<std::int16_t, MaxPoints + 1> setWl;
    Table2<double, MaxPoints + 1, 5> setVal;
    Table<double, MaxPoints + 1> observed;
    Table2<double, MaxPoints + 1, 5> basis;
};

}  // namespace

std::string TooManyPointsMessage() {
    return "Number of points >" + NumberText(MaxPoints) + " no fit possible";
}

namespace {

// Set fractions of one reference set; a set of four classes has a turn.
SetFractions FitSet(const NanometreGrid& grid, const RefSet& set, bool fourClasses,
                    FitStorage& st) {
    const int n = set.RefNcols;
    const int w = set.RefNpts;
    if (n > 4) throw TooManyValues("a reference set of more than 4 basis spectra");
    for (int i = 1; i <= w; ++i) {
        st.setWl(i) = set.RefWl(i);
        for (int j = 1; j <= n; ++j) st.setVal(i, j) = set.RefVal(i, j);
    }

    int m = 0;
    for (int p = 1; p <= grid.size(); ++p)
        for (int i = 1; i <= w; ++i)
            if (grid.wavelengths[static_cast<std::size_t>(p - 1)] == st.setWl(i)) {
                ++m;
                st.observed(m) = grid.values[static_cast<std::size_t>(p - 1)];
                for (int j = 1; j <= n; ++j) st.basis(m, j) = st.setVal(i, j);
            }

    NormalMatrix a{};
    NormalVector c{};
    for (int x = 1; x <= n; ++x) {
        for (int y = x; y <= n; ++y) {
            double sum = 0;
            for (int r = 1; r <= m; ++r) sum += st.basis(r, x) * st.basis(r, y);
            a[x - 1][y - 1] = a[y - 1][x - 1] = sum;
        }
        double sum = 0;
        for (int r = 1; r <= m; ++r) sum += st.observed(r) * st.basis(r, x);
        c[x - 1] = sum;
    }
    for (int x = 0; x < n; ++x) {
        if (!std::isfinite(c[x])) throw ValueOutOfRange(TooLargeToFit);
        for (int y = 0; y < n; ++y)
            if (!std::isfinite(a[x][y])) throw ValueOutOfRange(TooLargeToFit);
    }

    double det = 0;
    SetFractions f;
    f.singular = !GaussJordan(n, a, c, det);
    f.helix = c[0];
    f.sheet = c[1];
    if (fourClasses) {
        f.turn = c[2];
        f.coil = c[3];
    } else {
        f.coil = c[2];
    }
    return f;
}

}  // namespace

LeastSquaresResult FitLeastSquares(const Spectrum& spectrum, const BasisSpectra& refSets) {
    LeastSquaresResult result;
    if (spectrum.pointCount() > MaxPoints) {
        result.tooManyPoints = true;
        return result;
    }
    auto storage = std::make_unique<FitStorage>();
    for (int k = 1; k <= 5; ++k) {
        try {
            result.sets[static_cast<std::size_t>(k)] =
                FitSet(spectrum.perNanometre, refSets[static_cast<std::size_t>(FitSetBlock[k])],
                       k == 3 || k == 4, *storage);
        } catch (const WorkbenchError& e) {
            result.stoppedBy = e.what();
            break;
        }
    }
    return result;
}

void LeastSquaresTable::keep(const LeastSquaresResult& fit) {
    for (int k = 1; k <= 5; ++k) {
        const auto& f = fit.sets[static_cast<std::size_t>(k)];
        if (!f) continue;
        setName(k) = FitSetNames[k];
        helix(k) = f->helix;
        sheet(k) = f->sheet;
        if (k == 3 || k == 4) turn(k) = f->turn;
        coil(k) = f->coil;
    }
}

FittedSpectrum LeastSquaresRebuilt(const NanometreGrid& grid, const BasisSpectra& refSets,
                                   const LeastSquaresTable& table, int k) {
    const RefSet& set = refSets[FitSetBlock[k]];
    const int n = std::min<int>(set.RefNcols, 4);
    std::array<double, 5> x{};
    x[1] = table.helix(k);
    x[2] = table.sheet(k);
    if (k == 3 || k == 4) {
        x[3] = table.turn(k);
        x[4] = table.coil(k);
    } else {
        x[3] = table.coil(k);
    }
    FittedSpectrum out;
    for (std::size_t p = 0; p < grid.values.size(); ++p)
        for (int i = 1; i <= set.RefNpts; ++i)
            if (grid.wavelengths[p] == set.RefWl(i)) {
                double fitted = 0;
                for (int j = 1; j <= n; ++j)
                    fitted += x[static_cast<std::size_t>(j)] * set.RefVal(i, j);
                out.wavelengths.push_back(grid.wavelengths[p]);
                out.measured.push_back(grid.values[p]);
                out.fitted.push_back(fitted);
            }
    return out;
}

}  // namespace ellipton
