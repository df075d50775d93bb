// The derivation of DATA.CD's basis spectra: the Fasman curves' reader refuses
// faulty text, and the least squares recovers a known basis.
#include <gtest/gtest.h>

#include "tools/refdata.h"
#include "workbench/refsets/set_tables.h"

namespace ellipton::refdata {
namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(FasmanCurvesReader, RefusesGapsHeadersAndText) {
    const std::string good =
        "# comment\nwavelength_nm\thelix\tbeta\tcoil\n190\t75857\t22167\t-33258\n"
        "191\t75136\t25970\t-33353\n";
    EXPECT_EQ(ReadFasmanCurves(good).wl, (std::vector<int>{190, 191}));
    const struct {
        std::string text;
        const char* message;
    } faults[] = {
        {Replace(good, "191\t", "192\t"), "rise by 1 nm"},
        {Replace(good, "beta", "sheet"), "header must be"},
        {Replace(good, "25970", "2597O"), "not a number"},
        {Replace(good, "\t-33353", ""), "expected 4 fields"},
        {"# only a comment\n", "no data rows"},
    };
    for (const auto& f : faults) {
        try {
            ReadFasmanCurves(f.text);
            ADD_FAILURE() << "accepted: " << f.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
        }
    }
}

// --- Least squares -------------------------------------------------------------

// Spectra made exactly as fractions x basis give back that basis, with the
// three-class coil taking turn and other together.
TEST(DeriveBasis, RecoversTheBasisThatMadeTheSpectra) {
    const BlockRecipe& chen = DerivedBlocks()[1];
    ASSERT_EQ(chen.classes.size(), 3u);
    const BlockRecipe block{"synthetic", 200, 203, chen.classes};
    const double basis[4][3] = {
        {10000, 5000, -3000}, {-20000, 8000, 1000}, {-33000, -12000, 4000}, {-1000, -200, 50}};
    const std::vector<double> f[5] = {{0.5, 0.2, 0.0, 0.0, 0.1, 0.2},
                                      {0.1, 0.1, 0.3, 0.1, 0.2, 0.2},
                                      {0.0, 0.1, 0.4, 0.1, 0.1, 0.3},
                                      {0.3, 0.2, 0.1, 0.0, 0.0, 0.4},
                                      {0.2, 0.0, 0.2, 0.2, 0.3, 0.1}};
    ReferenceSet ref;
    ref.firstWl = 203;
    ref.lastWl = 200;
    for (const std::vector<double>& p : f) {
        refsets::Protein protein;
        protein.fractions = p;
        const double x[3] = {p[0] + p[1], p[2] + p[3], p[4] + p[5]};
        for (int wl = 203; wl >= 200; --wl) {
            double v = 0;
            for (int c = 0; c < 3; ++c) v += x[c] * basis[wl - 200][c];
            protein.deltaEpsilon.push_back(v / ellipton::MrePerDeltaEpsilon);
        }
        ref.proteins.push_back(protein);
    }
    const Basis got = DeriveBasis(ref, block);
    ASSERT_EQ(got.wl, (std::vector<int>{200, 201, 202, 203}));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.value[r][c], basis[r][c], 1e-6) << r << c;
}

// The residual of a least-squares solution is orthogonal to the columns.
TEST(LeastSquares, ResidualIsOrthogonalToTheColumns) {
    const std::vector<std::vector<double>> A = {{1, 0.2}, {0.5, 1}, {0.3, 0.3}, {0, 0.9}, {1, 1}};
    const std::vector<std::vector<double>> B = {{1}, {-2}, {0.5}, {3}, {0}};
    const auto x = LeastSquares(A, B);
    for (int col = 0; col < 2; ++col) {
        double dot = 0;
        for (std::size_t i = 0; i < A.size(); ++i)
            dot += A[i][col] * (B[i][0] - A[i][0] * x[0][0] - A[i][1] * x[1][0]);
        EXPECT_NEAR(dot, 0, 1e-12);
    }
}

TEST(LeastSquares, RefusesAClassNoProteinHas) {
    // The sources assign no polyproline II, so a basis for it cannot be derived.
    const std::vector<std::vector<double>> A = {{0.5, 0}, {0.2, 0}, {0.7, 0}};
    const std::vector<std::vector<double>> B = {{1}, {2}, {3}};
    EXPECT_THROW(LeastSquares(A, B), std::runtime_error);
}

TEST(DeriveBasis, RefusesARangeTheSpectraDoNotCover) {
    const ReferenceSet ref = refsets::ReadReferenceSet(
        {"wavelength_nm,Aldolase\n240,-0.89\n239,-1.12\n", "s.csv"},
        {"protein,helix,sheet,turn,other\nAldolase,0.46,0.14,0.1,0.3\n", "f.csv"}, {1, 500});
    const BlockRecipe block{"Yang", 178, 240, DerivedBlocks()[3].classes};
    EXPECT_THROW(DeriveBasis(ref, block), std::runtime_error);
}

}  // namespace
}  // namespace ellipton::refdata
