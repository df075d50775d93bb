// Re-deriving the basis spectra of DATA.CD and gathering every shipped file.
#include "tools/refdata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "workbench/refsets/named_sets.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"

namespace ellipton::refdata {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// The whole field must be a number; an empty or partly numeric field is an error.
double Number(std::string_view field, const std::string& where) {
    const auto v = ParseNumber(field, DecimalMark::Period);
    if (!v) Fail(where + ": not a number: \"" + std::string(field) + "\"");
    return *v;
}

int WholeNumber(std::string_view field, const std::string& where) {
    double v = Number(field, where);
    if (v != std::floor(v)) Fail(where + ": not a whole number: \"" + std::string(field) + "\"");
    return static_cast<int>(v);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

FasmanCurves ReadFasmanCurves(std::string_view tsv) {
    FasmanCurves curves;
    bool header = false;
    int lineNo = 0;
    for (std::string_view line : SplitLines(tsv)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "Fasman curves line " + std::to_string(lineNo);
        const std::vector<std::string_view> f = SplitFields(line, Separator::Tab);
        if (!header) {
            if (f != std::vector<std::string_view>{"wavelength_nm", "helix", "beta", "coil"})
                Fail(where + ": the header must be wavelength_nm, helix, beta, coil");
            header = true;
            continue;
        }
        if (f.size() != 4) Fail(where + ": expected 4 fields");
        const int wl = WholeNumber(f[0], where);
        if (!curves.wl.empty() && wl != curves.wl.back() + 1)
            Fail(where + ": wavelengths must rise by 1 nm");
        curves.wl.push_back(wl);
        curves.value.push_back({Number(f[1], where), Number(f[2], where), Number(f[3], where)});
    }
    if (curves.wl.empty()) Fail("Fasman curves: no data rows");
    return curves;
}

const std::vector<BlockRecipe>& DerivedBlocks() {
    // Helix and sheet take the distorted ends of helices and strands with them,
    // as the historical helix and beta classes counted whole segments. The
    // three-class sets have no turn class: everything that is neither helix nor
    // sheet is their coil (remainder).
    using refsets::Quantity;
    static const ClassRecipe helix{"helix", Quantity::Helix};
    static const ClassRecipe sheet{"sheet", Quantity::Sheet};
    static const ClassRecipe turn{"turn", Quantity::Turn};
    static const ClassRecipe other{"coil", Quantity::Other};
    static const ClassRecipe remainder{"coil", Quantity::TurnAndOther};
    static const std::vector<BlockRecipe> blocks = {
        {"Bolotina", 190, 240, {helix, sheet, turn, other}},
        {"Chen", 190, 240, {helix, sheet, remainder}},
        {"Chang", 178, 240, {helix, sheet, turn, other}},
        {"Yang", 178, 240, {helix, sheet, remainder}},
    };
    return blocks;
}

std::vector<std::vector<double>> LeastSquares(const std::vector<std::vector<double>>& A,
                                              const std::vector<std::vector<double>>& B) {
    const std::size_t m = A.size();
    const std::size_t n = m ? A[0].size() : 0;
    const std::size_t k = B.empty() ? 0 : B[0].size();
    if (m < n || n == 0 || B.size() != m) Fail("least squares: bad dimensions");
    std::vector<std::vector<double>> R = A, Q = B;
    double scale = 0;
    for (const auto& row : A)
        for (double v : row) scale = std::max(scale, std::fabs(v));
    for (std::size_t j = 0; j < n; ++j) {
        // Householder reflection that zeroes column j below the diagonal.
        double norm = 0;
        for (std::size_t i = j; i < m; ++i) norm += R[i][j] * R[i][j];
        norm = std::sqrt(norm);
        if (norm <= 1e-12 * scale * std::sqrt(static_cast<double>(m)))
            Fail("least squares: the fractions do not determine every class (rank deficient)");
        const double alpha = R[j][j] > 0 ? -norm : norm;
        std::vector<double> v(m, 0.0);
        v[j] = R[j][j] - alpha;
        for (std::size_t i = j + 1; i < m; ++i) v[i] = R[i][j];
        double vv = 0;
        for (std::size_t i = j; i < m; ++i) vv += v[i] * v[i];
        auto reflect = [&](std::vector<std::vector<double>>& M, std::size_t col) {
            double dot = 0;
            for (std::size_t i = j; i < m; ++i) dot += v[i] * M[i][col];
            const double f = 2 * dot / vv;
            for (std::size_t i = j; i < m; ++i) M[i][col] -= f * v[i];
        };
        for (std::size_t c = j; c < n; ++c) reflect(R, c);
        for (std::size_t c = 0; c < k; ++c) reflect(Q, c);
    }
    std::vector<std::vector<double>> X(n, std::vector<double>(k, 0.0));
    for (std::size_t c = 0; c < k; ++c) {
        for (std::size_t jj = n; jj-- > 0;) {
            double s = Q[jj][c];
            for (std::size_t l = jj + 1; l < n; ++l) s -= R[jj][l] * X[l][c];
            X[jj][c] = s / R[jj][jj];
        }
    }
    return X;
}

Basis DeriveBasis(const ReferenceSet& ref, const BlockRecipe& block) {
    if (block.wlHigh > ref.firstWl || block.wlLow < ref.lastWl)
        Fail(std::string(block.method) + ": the spectra do not cover " +
             std::to_string(block.wlLow) + ".." + std::to_string(block.wlHigh) + " nm");
    std::vector<std::vector<double>> A, B;
    for (std::size_t p = 0; p < ref.proteins.size(); ++p) {
        std::vector<double> a, b;
        for (const ClassRecipe& c : block.classes)
            a.push_back(refsets::WrittenFraction(ref.scheme, ref.proteins[p], c));
        for (int wl = block.wlLow; wl <= block.wlHigh; ++wl)
            b.push_back(ref.At(p, wl) * ellipton::MrePerDeltaEpsilon);
        A.push_back(a);
        B.push_back(b);
    }
    const std::vector<std::vector<double>> X = LeastSquares(A, B);
    Basis basis;
    for (int wl = block.wlLow; wl <= block.wlHigh; ++wl) {
        const std::size_t row = wl - block.wlLow;
        basis.wl.push_back(wl);
        std::vector<double> values;
        for (std::size_t c = 0; c < block.classes.size(); ++c) values.push_back(X[c][row]);
        basis.value.push_back(values);
    }
    return basis;
}

std::string DataCdText(const std::vector<Basis>& derived, const FasmanCurves& fasman) {
    std::string out;
    auto block = [&](const std::vector<int>& wl, auto valueAt, std::size_t ncols) {
        out += std::to_string(ncols) + "," + std::to_string(wl.size()) + "\n";
        for (std::size_t r = 0; r < wl.size(); ++r) {
            out += std::to_string(wl[r]);
            for (std::size_t c = 0; c < ncols; ++c) {
                // Whole degrees: far finer than the 33 deg cm2/dmol step of the sources.
                const long v = std::lround(valueAt(r, c));
                out += "," + std::to_string(v);
            }
            out += "\n";
        }
    };
    for (const Basis& b : derived)
        block(
            b.wl, [&](std::size_t r, std::size_t c) { return b.value[r][c]; },
            b.value.empty() ? 0 : b.value[0].size());
    block(
        fasman.wl, [&](std::size_t r, std::size_t c) { return fasman.value[r][c]; }, 3);
    return out;
}

std::vector<ShippedFile> BuildShippedFiles(const std::string& sourceDir) {
    const ReferenceSet ref = refsets::ReadSolubleSet(sourceDir);
    const FasmanCurves fasman =
        ReadFasmanCurves(ReadFile(sourceDir + "/greenfield_fasman_1969_abriata2011_poly.tsv"));
    std::vector<Basis> derived;
    for (const BlockRecipe& b : DerivedBlocks()) derived.push_back(DeriveBasis(ref, b));
    std::vector<ShippedFile> files{{"DATA.CD", DataCdText(derived, fasman)}};
    for (refsets::Method method : refsets::AllMethods)
        for (ShippedFile& f :
             refsets::MethodFiles(ref, refsets::SolubleSource, method, refsets::AllProteins(ref)))
            files.push_back(std::move(f));
    return files;
}

}  // namespace ellipton::refdata
