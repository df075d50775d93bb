// The Gauss-Jordan elimination against an independent solution, and the
// least-squares fit: set order, recovered fractions, the point-count guard and
// the singular-system message.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "support/fake_ui.h"
#include "support/spectra.h"
#include "workbench/analysis/least_squares.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

using testing::FakeUi;

// Determinant by cofactor expansion: no pivoting, nothing shared with the code under test.
double Det(const std::vector<std::vector<double>>& m) {
    const std::size_t n = m.size();
    if (n == 0) return 1;
    if (n == 1) return m[0][0];
    double det = 0;
    for (std::size_t col = 0; col < n; ++col) {
        std::vector<std::vector<double>> minor;
        for (std::size_t r = 1; r < n; ++r) {
            std::vector<double> row;
            for (std::size_t c = 0; c < n; ++c)
                if (c != col) row.push_back(m[r][c]);
            minor.push_back(row);
        }
        det += (col % 2 ? -1 : 1) * m[0][col] * Det(minor);
    }
    return det;
}

// Cramer's rule.
std::vector<double> Cramer(const std::vector<std::vector<double>>& a,
                           const std::vector<double>& c) {
    const double d = Det(a);
    std::vector<double> x;
    for (std::size_t j = 0; j < a.size(); ++j) {
        auto m = a;
        for (std::size_t i = 0; i < a.size(); ++i) m[i][j] = c[i];
        x.push_back(Det(m) / d);
    }
    return x;
}

struct System {
    const char* name;
    std::vector<std::vector<double>> a;
    std::vector<double> x;  // the known answer; c = a x
};

void ExpectSolves(const System& s) {
    SCOPED_TRACE(s.name);
    const int n = static_cast<int>(s.a.size());
    NormalMatrix a{};
    NormalVector c{};
    std::vector<double> rhs(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            a[i][j] = s.a[i][j];
            rhs[i] += s.a[i][j] * s.x[j];
        }
    for (int i = 0; i < n; ++i) c[i] = rhs[i];
    double det = 0;
    ASSERT_TRUE(GaussJordan(n, a, c, det));
    EXPECT_NEAR(det, Det(s.a), 1e-9 * std::max(1.0, std::fabs(Det(s.a))));
    const auto cramer = Cramer(s.a, rhs);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(c[i], s.x[i], 1e-10) << "x" << i + 1;
        EXPECT_NEAR(c[i], cramer[i], 1e-9) << "x" << i + 1;
    }
    // a now holds the inverse: inverse times matrix is the identity.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0;
            for (int k = 0; k < n; ++k) sum += a[i][k] * s.a[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
        }
}

TEST(GaussJordan, SolvesKnownSystems) {
    const System systems[] = {
        {"4x4 known answer",
         {{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}},
         {1, -2, 3, 0.5}},
        // The largest element sits at (2, 3): the first step exchanges rows 0
        // and 2 and columns 0 and 3; the later steps exchange again.
        {"row and column interchanges",
         {{1, 2, 0, 1}, {0, 1, 3, 2}, {2, 1, 1, 9}, {3, 0, 7, 1}},
         {2, -1, 0.25, 4}},
        // A zero on the diagonal forces a pivot away from it at every step.
        {"zero diagonal", {{0, 5, 1}, {4, 0, 2}, {1, 3, 0}}, {1, 2, 3}},
        // Equal magnitudes: the first found is kept, any choice must solve.
        {"ties", {{2, -2}, {-2, 3}}, {0.3, 0.7}},
        {"1x1", {{-4}}, {2.5}},
    };
    for (const auto& s : systems) ExpectSolves(s);
}

TEST(GaussJordan, RandomSystemsAgreeWithCramer) {
    std::mt19937 rng(20260515);
    std::uniform_real_distribution<double> value(-10, 10);
    for (int trial = 0; trial < 50; ++trial) {
        System s{"random", std::vector<std::vector<double>>(4, std::vector<double>(4)),
                 std::vector<double>(4)};
        for (auto& row : s.a)
            for (auto& v : row) v = value(rng);
        for (auto& v : s.x) v = value(rng) / 10;
        if (std::fabs(Det(s.a)) < 1) continue;  // keep the comparison well conditioned
        ExpectSolves(s);
    }
}

TEST(GaussJordan, DeterminantSignFollowsTheInterchanges) {
    // A permutation matrix: its determinant is the sign of the permutation.
    NormalMatrix a{};
    a[0][1] = a[1][2] = a[2][0] = 1;  // a cycle of three: even
    NormalVector c{1, 2, 3};
    double det = 0;
    ASSERT_TRUE(GaussJordan(3, a, c, det));
    EXPECT_DOUBLE_EQ(det, 1);
    EXPECT_DOUBLE_EQ(c[0], 3);
    EXPECT_DOUBLE_EQ(c[1], 1);
    EXPECT_DOUBLE_EQ(c[2], 2);
    NormalMatrix b{};
    b[0][1] = b[1][0] = b[2][2] = 1;  // one exchange: odd
    NormalVector d{1, 2, 3};
    ASSERT_TRUE(GaussJordan(3, b, d, det));
    EXPECT_DOUBLE_EQ(det, -1);
}

TEST(GaussJordan, SingularSystemStops) {
    NormalMatrix zero{};
    NormalVector c{};
    double det = 1;
    EXPECT_FALSE(GaussJordan(3, zero, c, det));
    EXPECT_EQ(det, 0);
    EXPECT_EQ(c[0], 0);

    // Rank 1: after the first step the rest of the matrix is exactly zero.
    NormalMatrix a{};
    a[0] = {1, 2, 0, 0, 0};
    a[1] = {2, 4, 0, 0, 0};
    NormalVector r{1, 2};
    EXPECT_FALSE(GaussJordan(2, a, r, det));
    EXPECT_EQ(det, 0);

    NormalMatrix empty{};
    NormalVector none{};
    EXPECT_TRUE(GaussJordan(0, empty, none, det));
    EXPECT_EQ(det, 1);
}

// --- The fit ----------------------------------------------------------------------

// A DATA.CD whose five blocks can be told apart: block b is made of the
// polynomials 1, u, u^2 (and u^3 for four columns) of u = (wl - 215) / 25,
// all times 1000 b, tabulated from 190 to 240 nm.
std::string DistinctBlocks() {
    const int columns[6] = {0, 4, 3, 4, 3, 3};  // Bolotina, Chen, Chang, Yang, Fasman
    std::ostringstream out;
    for (int b = 1; b <= 5; ++b) {
        out << columns[b] << ",51\n";
        for (int wl = 190; wl <= 240; ++wl) {
            const double u = (wl - 215) / 25.0;
            out << wl;
            for (int j = 0; j < columns[b]; ++j) out << "," << 1000.0 * b * std::pow(u, j);
            out << "\n";
        }
    }
    return out.str();
}

struct Fit {
    SpectrumSet spectra;
    BasisSpectra blocks;
    AnalysisChoices choices;
    LeastSquaresTable table;
    explicit Fit(const std::string& dataCd) { ParseReferenceSets(dataCd, blocks); }

    // Fits the analysed spectrum and keeps the result in the table.
    LeastSquaresResult run() {
        LeastSquaresResult fit = FitLeastSquares(spectra.analysed(), blocks);
        table.keep(fit);
        return fit;
    }

    // The spectrum f(wl) on first..last at 1 nm.
    template <class F>
    void spectrum(int first, int last, F f) {
        testing::Analyse(spectra, testing::NanometreSpectrum("/data/LYSO.ASC", first, last, f));
    }
    // Changes the value of the analysed spectrum at wavelength index i (0-based).
    void setValue(int i, double v) {
        Spectrum sp = spectra.analysed();
        sp.values[static_cast<std::size_t>(i)] = v;
        sp.perNanometre.values[static_cast<std::size_t>(i)] = v;
        testing::Analyse(spectra, sp);
    }
    bool holds(int block, int wl) const {
        const RefSet& set = blocks[block];
        for (int i = 1; i <= set.RefNpts; ++i)
            if (set.RefWl(i) == wl) return true;
        return false;
    }
    // Value of basis spectrum j of DATA.CD block b at wavelength wl.
    double basis(int block, int j, int wl) const {
        const RefSet& set = blocks[block];
        for (int i = 1; i <= set.RefNpts; ++i)
            if (set.RefWl(i) == wl) return set.RefVal(i, j);
        return 0;
    }
};

std::string ShippedDataCd() {
    std::ifstream in(std::string(ELLIPTON_SOURCE_DIR) + "/data/DATA.CD", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fasman, Chen, Bolotina, Chang and Yang are blocks 5, 2, 1, 3 and 4 of DATA.CD.
constexpr int BlockOfSet[6] = {0, 5, 2, 1, 3, 4};

// 0.3 helix + 0.7 coil of the set fitted: that set gives 0.3 and 0.7 and 0 for
// the other classes, whichever block of DATA.CD it comes from.
TEST(LeastSquaresFit, RecoversHelixAndCoilOfEachSet) {
    for (const std::string& dataCd : {DistinctBlocks(), ShippedDataCd()}) {
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            Fit f(dataCd);
            const int block = BlockOfSet[k];
            const int coilColumn = f.blocks[block].RefNcols;
            // Points outside the set's range are not fitted: they get nonsense.
            f.spectrum(170, 260, [&](int wl) {
                if (!f.holds(block, wl)) return 1e6;
                return 0.3 * f.basis(block, 1, wl) + 0.7 * f.basis(block, coilColumn, wl);
            });
            const LeastSquaresResult fit = f.run();
            EXPECT_FALSE(fit.tooManyPoints);
            EXPECT_EQ(fit.stoppedBy, "");
            for (int s = 1; s <= 5; ++s) EXPECT_FALSE(fit.sets[s]->singular) << s;
            EXPECT_EQ(f.table.setName(k), FitSetNames[k]);
            EXPECT_NEAR(f.table.helix(k), 0.3, 1e-9);
            EXPECT_NEAR(f.table.sheet(k), 0.0, 1e-9);
            EXPECT_NEAR(f.table.coil(k), 0.7, 1e-9);
            if (k == 3 || k == 4)
                EXPECT_NEAR(f.table.turn(k), 0.0, 1e-9);
            else
                EXPECT_EQ(f.table.turn(k), 0.0);  // never written for three-class sets
            // The helix estimate's residue count is the user's, never the point count.
            EXPECT_EQ(f.choices.residueCount, 0);
        }
    }
}

TEST(LeastSquaresFit, SetNamesAreNineCharacters) {
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(std::string(FitSetNames[k]).size(), 9u);
}

// Only Fasman (block 5, 190-250 nm) reaches beyond 240 nm in the shipped data.
TEST(LeastSquaresFit, SetWithoutCommonWavelengthIsSingular) {
    Fit f(ShippedDataCd());
    f.spectrum(241, 250,
               [&](int wl) { return 0.5 * f.basis(5, 1, wl) + 0.25 * f.basis(5, 2, wl); });
    for (int k = 2; k <= 5; ++k) f.table.helix(k) = 9;  // an earlier run's values
    const LeastSquaresResult fit = f.run();
    EXPECT_FALSE(fit.sets[1]->singular);
    for (int k = 2; k <= 5; ++k) EXPECT_TRUE(fit.sets[k]->singular) << k;  // Chen ... Yang
    EXPECT_NEAR(f.table.helix(1), 0.5, 1e-9);
    EXPECT_NEAR(f.table.sheet(1), 0.25, 1e-9);
    EXPECT_NEAR(f.table.coil(1), 0.0, 1e-9);
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(f.table.setName(k), FitSetNames[k]);
        EXPECT_EQ(f.table.helix(k), 0);  // nothing matched: the stopped solution is empty
    }
}

TEST(LeastSquaresFit, PointCountGuard) {
    Fit f(DistinctBlocks());
    const int block = BlockOfSet[1];
    // 1000 points, 1..1000 nm: fitted on the 51 wavelengths the sets hold.
    f.spectrum(1, 1000,
               [&](int wl) { return 0.3 * f.basis(block, 1, wl) + 0.7 * f.basis(block, 3, wl); });
    ASSERT_FALSE(f.run().tooManyPoints);
    EXPECT_NEAR(f.table.helix(1), 0.3, 1e-9);

    // A file of 1001 points (or intervals): nothing fitted; the table keeps
    // the earlier run's values.
    f.spectrum(190, 1190, [](int) { return 12345.0; });
    const LeastSquaresResult refused = f.run();
    EXPECT_TRUE(refused.tooManyPoints);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(refused.sets[k].has_value());
    EXPECT_EQ(TooManyPointsMessage(), "Number of points > 1000 no fit possible");
    EXPECT_NEAR(f.table.helix(1), 0.3, 1e-9);
}

TEST(LeastSquaresFit, UnconstrainedAndRepeatable) {
    Fit f(DistinctBlocks());
    const int block = BlockOfSet[3];
    // Fractions outside 0..1 that do not add up to 1 come back as they are.
    f.spectrum(190, 240, [&](int wl) {
        return -0.4 * f.basis(block, 1, wl) + 1.5 * f.basis(block, 2, wl) +
               0.2 * f.basis(block, 3, wl);
    });
    f.run();
    EXPECT_NEAR(f.table.helix(3), -0.4, 1e-9);
    EXPECT_NEAR(f.table.sheet(3), 1.5, 1e-9);
    EXPECT_NEAR(f.table.turn(3), 0.2, 1e-9);
    EXPECT_NEAR(f.table.coil(3), 0.0, 1e-9);
    const LeastSquaresTable first = f.table;
    f.run();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(f.table.helix(k), first.helix(k));
        EXPECT_EQ(f.table.coil(k), first.coil(k));
    }
}

TEST(LeastSquaresFit, ValueThatIsNotANumberEndsTheFit) {
    Fit f(DistinctBlocks());
    f.spectrum(190, 240, [](int) { return 1.0; });
    f.setValue(4, std::nan(""));
    f.table.setName(2) = "earlier";
    const LeastSquaresResult fit = f.run();
    EXPECT_EQ(fit.stoppedBy, "the spectrum's values are too large to fit");
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(fit.sets[k].has_value()) << k;
    EXPECT_EQ(f.table.setName(1), "");  // the first set already failed
    EXPECT_EQ(f.table.setName(2), "earlier");
}

}  // namespace
}  // namespace ellipton
