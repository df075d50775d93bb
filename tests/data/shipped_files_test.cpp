// The shipped reference files: they are what the generator makes from the
// sources, they have the layouts the workbench and tornal3_mod read, and the
// re-derived basis spectra recover the reference proteins' helix content.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/layout_readers.h"
#include "tools/refdata.h"
#include "workbench/refsets/named_sets.h"

namespace ellipton::datatest {
namespace {

const std::string DataDir = std::string(ELLIPTON_SOURCE_DIR) + "/data";
const std::string ProgramDir = ELLIPTON_PROGRAM_DIR;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path + ">";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const refsets::ReferenceSet& Sources() {
    static const refsets::ReferenceSet ref = refsets::ReadSolubleSet(DataDir + "/sources");
    return ref;
}

// --- The checked-in files are the generator's output, byte for byte. ---------

TEST(ShippedFiles, CheckedInFilesEqualTheGeneratorsOutput) {
    const auto built = refdata::BuildShippedFiles(DataDir + "/sources");
    std::set<std::string> names;
    for (const auto& file : built) {
        names.insert(file.name);
        // On failure: build the target ellipton_data_update and commit data/.
        EXPECT_TRUE(Slurp(DataDir + "/" + file.name) == file.text)
            << "data/" << file.name << " differs from the generator's output";
        EXPECT_TRUE(Slurp(ProgramDir + "/" + file.name) == file.text)
            << file.name << " in the program folder is not the current build";
    }
    EXPECT_EQ(names, (std::set<std::string>{"DATA.CD", "CDDATA.ORI", "SSDATA.ORI", "CDDATA.37",
                                            "SSDATA.37", "cddata.t2", "ssdata.p2", "ssdata.ks",
                                            "weights.dat", "s.ori", "ss.ori", "CONTIN.REF"}));
}

// --- DATA.CD -----------------------------------------------------------------

struct BlockShape {
    const char* method;
    int ncols;
    int wlLow;
    int wlHigh;
};
// In file order: the workbench takes Bolotina from block 1, Chen 2, Chang 3,
// Yang 4, Fasman 5; columns helix, sheet, [turn,] coil.
const BlockShape Shapes[5] = {
    {"Bolotina", 4, 190, 240}, {"Chen", 3, 190, 240},   {"Chang", 4, 178, 240},
    {"Yang", 3, 178, 240},     {"Fasman", 3, 190, 250},
};

TEST(ShippedDataCd, FiveBlocksInTheDocumentedShapes) {
    int trailing = -1;
    const std::vector<DataCdBlock> blocks = ReadDataCd(DataDir + "/DATA.CD", &trailing);
    EXPECT_EQ(trailing, 0);
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(Shapes[b].method);
        const DataCdBlock& block = blocks[b];
        EXPECT_EQ(block.RefNcols, Shapes[b].ncols);
        ASSERT_EQ(block.RefNpts, Shapes[b].wlHigh - Shapes[b].wlLow + 1);
        for (int i = 0; i < block.RefNpts; ++i) ASSERT_EQ(block.RefWl[i], Shapes[b].wlLow + i);
    }
}

// Column order matters: the fit stores column 1 as helix and column 2 as sheet.
// Helix has its strong positive band near 192 nm and its minimum near 222 nm;
// sheet is positive near 197 nm and negative near 217 nm.
TEST(ShippedDataCd, HelixAndSheetColumnsHaveTheirBands) {
    const std::vector<DataCdBlock> blocks = ReadDataCd(DataDir + "/DATA.CD");
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(Shapes[b].method);
        std::map<int, std::array<double, 4>> at;
        for (int i = 0; i < blocks[b].RefNpts; ++i) at[blocks[b].RefWl[i]] = blocks[b].RefVal[i];
        EXPECT_GT(at[192][0], 40000);
        EXPECT_LT(at[222][0], -25000);
        EXPECT_GT(at[197][1], 10000);
        EXPECT_LT(at[217][1], -5000);
    }
}

TEST(ShippedDataCd, FasmanBlockIsTheSourceCurves) {
    const std::vector<DataCdBlock> blocks = ReadDataCd(DataDir + "/DATA.CD");
    const refdata::FasmanCurves curves = refdata::ReadFasmanCurves(
        Slurp(DataDir + "/sources/greenfield_fasman_1969_abriata2011_poly.tsv"));
    const DataCdBlock& fasman = blocks[4];
    ASSERT_EQ(static_cast<std::size_t>(fasman.RefNpts), curves.wl.size());
    for (int i = 0; i < fasman.RefNpts; ++i) {
        EXPECT_EQ(fasman.RefWl[i], curves.wl[i]);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(fasman.RefVal[i][j], curves.value[i][j]);
    }
}

// --- CDDATA and SSDATA of tornal3_mod's sets 5 and 3 -------------------------

class ShippedSet : public ::testing::TestWithParam<const char*> {};

// Both sets hold the same 50 spectra: 260..241 nm are 0.00 (not measured), and
// every value from 240 nm down to 178 nm is the source value at that wavelength.
TEST_P(ShippedSet, SpectraAreTheSourceValuesAtTheirWavelengths) {
    const std::vector<CdRecord> cd = ReadCdData(DataDir + "/CDDATA." + GetParam());
    const refsets::ReferenceSet& ref = Sources();
    ASSERT_EQ(cd.size(), 50u);
    for (std::size_t p = 0; p < cd.size(); ++p) {
        SCOPED_TRACE(cd[p].name);
        EXPECT_EQ(cd[p].name, ref.proteins[p].code);
        EXPECT_EQ(cd[p].scale, 1.0);
        for (int wl = 260; wl >= 178; --wl) {
            const double expected = wl > 240 ? 0.0 : ref.At(p, wl);
            ASSERT_NEAR(cd[p].value[260 - wl], expected, 1e-9) << "at " << wl << " nm";
        }
    }
}

TEST_P(ShippedSet, NamesAreUniqueFourCharacterCodesPairedAcrossFiles) {
    const std::vector<CdRecord> cd = ReadCdData(DataDir + "/CDDATA." + GetParam());
    const std::vector<SsRecord> ss = ReadSsData(DataDir + "/SSDATA." + GetParam());
    ASSERT_EQ(ss.size(), cd.size());
    std::set<std::string> names;
    for (std::size_t p = 0; p < cd.size(); ++p) {
        EXPECT_EQ(ss[p].name, cd[p].name);
        EXPECT_EQ(cd[p].name.find(' '), std::string::npos) << cd[p].name;
        // tornal3_mod calls its sample TEST.
        EXPECT_NE(cd[p].name, "TEST");
        names.insert(cd[p].name);
    }
    EXPECT_EQ(names.size(), cd.size());
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSet, ::testing::Values("ORI", "37"));

// Set 3 keeps the six source classes in the order H(r) H(d) S(r) S(d) Trn Unrd;
// set 5 merges them into AHel BSht Turn PP2 Unrd, with PP2 and the unused sixth
// column 0.
TEST(ShippedSsData, SetFiveClassesAreSumsOfSetThreeClasses) {
    const std::vector<SsRecord> s5 = ReadSsData(DataDir + "/SSDATA.ORI");
    const std::vector<SsRecord> s3 = ReadSsData(DataDir + "/SSDATA.37");
    const refsets::ReferenceSet& ref = Sources();
    ASSERT_EQ(s3.size(), ref.proteins.size());
    ASSERT_EQ(s5.size(), ref.proteins.size());
    for (std::size_t p = 0; p < s3.size(); ++p) {
        SCOPED_TRACE(s3[p].name);
        const auto& f = s3[p].fraction;
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(f[k], ref.proteins[p].fractions[k], 5e-4);
        const std::array<double, 6> merged = {f[0] + f[1], f[2] + f[3], f[4], 0, f[5], 0};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(s5[p].fraction[k], merged[k], 1.5e-3) << k;
    }
}

// --- Fit quality of the basis sets -------------------------------------------

// Solves the n x n system by Gaussian elimination with partial pivoting.
std::vector<double> Solve(std::vector<std::vector<double>> a, std::vector<double> c) {
    const std::size_t n = c.size();
    for (std::size_t s = 0; s < n; ++s) {
        std::size_t p = s;
        for (std::size_t i = s + 1; i < n; ++i)
            if (std::fabs(a[i][s]) > std::fabs(a[p][s])) p = i;
        std::swap(a[p], a[s]);
        std::swap(c[p], c[s]);
        for (std::size_t i = s + 1; i < n; ++i) {
            const double m = a[i][s] / a[s][s];
            for (std::size_t j = s; j < n; ++j) a[i][j] -= m * a[s][j];
            c[i] -= m * c[s];
        }
    }
    std::vector<double> x(n);
    for (std::size_t s = n; s-- > 0;) {
        double v = c[s];
        for (std::size_t j = s + 1; j < n; ++j) v -= a[s][j] * x[j];
        x[s] = v / a[s][s];
    }
    return x;
}

// Unconstrained least-squares fractions of a spectrum (wavelength -> mean residue
// ellipticity) against one block, over the wavelengths they share.
std::vector<double> FitFractions(const DataCdBlock& block, const std::map<int, double>& spectrum) {
    const std::size_t n = block.RefNcols;
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    std::vector<double> c(n, 0.0);
    for (int i = 0; i < block.RefNpts; ++i) {
        auto it = spectrum.find(block.RefWl[i]);
        if (it == spectrum.end()) continue;
        for (std::size_t j = 0; j < n; ++j) {
            c[j] += block.RefVal[i][j] * it->second;
            for (std::size_t k = 0; k < n; ++k) a[j][k] += block.RefVal[i][j] * block.RefVal[i][k];
        }
    }
    return Solve(a, c);
}

// Each of the 50 proteins' own measured spectra (240..178 nm from CDDATA.ORI, as
// mean residue ellipticity) fitted with each block; the helix fractions are
// compared with the crystal structures' helix (SSDATA.ORI, regular + distorted).
// Blocks 1..4 are derived from these proteins, so this is the fit to the data
// they came from; the Greenfield & Fasman curves are poly-L-lysine spectra and
// are only reported. Sheet errors are reported alongside.
TEST(ShippedDataCd, HelixFromEachBlockMatchesTheCrystalStructures) {
    const std::vector<DataCdBlock> blocks = ReadDataCd(DataDir + "/DATA.CD");
    const std::vector<CdRecord> cd = ReadCdData(DataDir + "/CDDATA.ORI");
    const std::vector<SsRecord> ss = ReadSsData(DataDir + "/SSDATA.ORI");
    ASSERT_EQ(cd.size(), ss.size());
    const std::optional<double> limit[5] = {0.12, 0.12, 0.12, 0.12, std::nullopt};
    std::string summary;
    for (int b = 0; b < 5; ++b) {
        double sum = 0, sheet = 0;
        for (std::size_t p = 0; p < cd.size(); ++p) {
            std::map<int, double> spectrum;
            for (int wl = 240; wl >= 178; --wl)
                spectrum[wl] = cd[p].value[260 - wl] * ellipton::MrePerDeltaEpsilon;
            const std::vector<double> x = FitFractions(blocks[b], spectrum);
            sum += std::pow(x[0] - ss[p].fraction[0], 2);
            sheet += std::pow(x[1] - ss[p].fraction[1], 2);
        }
        const double rms = std::sqrt(sum / cd.size());
        char line[96];
        std::snprintf(line, sizeof line, "%s helix %.4f (sheet %.4f); ", Shapes[b].method, rms,
                      std::sqrt(sheet / cd.size()));
        summary += line;
        if (limit[b]) {
            EXPECT_LT(rms, *limit[b]) << Shapes[b].method;
        }
    }
    RecordProperty("helix_rms", summary);
    std::printf("[ helix RMS ] %s\n", summary.c_str());
}

// The same for proteins left out of the derivation: each protein fitted with
// the basis re-derived from the other 49. This is what a user's protein meets,
// and it shows whether the derivation overfits. Sheet errors are reported: the
// unconstrained fit estimates sheet poorly, which data/README.md states.
TEST(DerivedBlocks, HelixOfAProteinLeftOutStaysWithinTheLimit) {
    const refsets::ReferenceSet& ref = Sources();
    std::string summary;
    for (const refdata::BlockRecipe& recipe : refdata::DerivedBlocks()) {
        double helix = 0, sheet = 0;
        for (std::size_t p = 0; p < ref.proteins.size(); ++p) {
            refsets::ReferenceSet others = ref;
            others.proteins.erase(others.proteins.begin() + p);
            const refdata::Basis basis = refdata::DeriveBasis(others, recipe);
            DataCdBlock block;
            block.RefNcols = static_cast<int>(recipe.classes.size());
            block.RefNpts = static_cast<int>(basis.wl.size());
            block.RefWl = basis.wl;
            for (const auto& row : basis.value) {
                std::array<double, 4> r{};
                std::copy(row.begin(), row.end(), r.begin());
                block.RefVal.push_back(r);
            }
            std::map<int, double> spectrum;
            for (int wl = 240; wl >= 178; --wl)
                spectrum[wl] = ref.At(p, wl) * ellipton::MrePerDeltaEpsilon;
            const std::vector<double> x = FitFractions(block, spectrum);
            const refsets::Protein& protein = ref.proteins[p];
            helix += std::pow(
                x[0] - refsets::WrittenFraction(ref.scheme, protein, recipe.classes[0]), 2);
            sheet += std::pow(
                x[1] - refsets::WrittenFraction(ref.scheme, protein, recipe.classes[1]), 2);
        }
        const double n = static_cast<double>(ref.proteins.size());
        EXPECT_LT(std::sqrt(helix / n), 0.12) << recipe.method;
        char line[96];
        std::snprintf(line, sizeof line, "%s helix %.4f sheet %.4f; ", recipe.method,
                      std::sqrt(helix / n), std::sqrt(sheet / n));
        summary += line;
    }
    RecordProperty("left_out_rms", summary);
    std::printf("[ left-out RMS ] %s\n", summary.c_str());
}

}  // namespace
}  // namespace ellipton::datatest
