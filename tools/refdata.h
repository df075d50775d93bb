// Builds the reference data that ship with Ellipton from the public source files
// in data/sources: DATA.CD (the least-squares basis spectra, derived here) and
// every learning method's reference files, which the reference-set library
// builds from the soluble proteins as it does for any set at run time.
// Everything here is deterministic: the same sources give the same bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/method_data.h"
#include "workbench/refsets/reference_set.h"

namespace ellipton::refdata {

using refsets::ClassRecipe;
using refsets::ReferenceSet;

// The Greenfield & Fasman curves: mean residue ellipticity per wavelength.
struct FasmanCurves {
    std::vector<int> wl;                       // ascending, 1 nm apart
    std::vector<std::array<double, 3>> value;  // helix, beta, coil
};

// One block of DATA.CD whose basis spectra are re-derived from the proteins.
struct BlockRecipe {
    const char* method;
    int wlLow;
    int wlHigh;
    std::vector<ClassRecipe> classes;
};

// Basis spectra in mean residue ellipticity, one row per wavelength, ascending.
struct Basis {
    std::vector<int> wl;
    std::vector<std::vector<double>> value;  // value[row][class]
};

// Reads the Fasman curves; throws std::runtime_error naming the fault.
FasmanCurves ReadFasmanCurves(std::string_view tsv);

// The blocks 1..4 of DATA.CD in file order (Bolotina, Chen, Chang, Yang).
const std::vector<BlockRecipe>& DerivedBlocks();

// Least squares per wavelength: the basis B that makes fractions x B closest to
// the proteins' spectra (mean residue ellipticity = delta-epsilon x 3300).
Basis DeriveBasis(const ReferenceSet& ref, const BlockRecipe& block);

// Solves min |A x - b| for every column b of B by Householder QR; A is m x n (m >= n)
// row-major, B is m x k; returns n x k. Throws when A is rank-deficient.
std::vector<std::vector<double>> LeastSquares(const std::vector<std::vector<double>>& A,
                                              const std::vector<std::vector<double>>& B);

std::string DataCdText(const std::vector<Basis>& derived, const FasmanCurves& fasman);

using ShippedFile = refsets::DataFile;

// All shipped files, built from the source folder (data/sources).
std::vector<ShippedFile> BuildShippedFiles(const std::string& sourceDir);

}  // namespace ellipton::refdata
