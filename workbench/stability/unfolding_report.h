// The fits as text: the row per curve that `ellipton-cli unfold` writes, and
// the CSV of data, fit and parameters the Unfolding window exports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "workbench/stability/two_state_fit.h"

namespace ellipton {

inline constexpr const char* UnfoldingCsvHeader =
    "file,curve,model,wavelength_nm,tm_c,tm_se,dh_kj_mol,dh_se,cm_m,cm_se,m_kj_mol_m,m_se,"
    "dg_kj_mol,dg_se,rmsd,note";

// "thermal", "thermal+dcp" (a ΔCp given) or "chemical".
std::string ModelName(const TwoStateModel& model);

// Where the curve was taken: "222", "210-230" (a global fit), or empty.
struct CurvePlace {
    std::string file, curve, wavelength;
};

// One row of the fit: blank where the model has no such parameter or the
// data do not determine it, the note saying why.
std::string UnfoldingCsvRow(const CurvePlace& place, const TwoStateFit& fit);
// A row for a curve that could not be fitted, the reason as its note.
std::string UnfoldingCsvRefusal(const CurvePlace& place, const TwoStateModel& model,
                                std::string_view reason);

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// The window's export: the parameters (with their standard errors and the
// note), then for each curve its points with the fit, the residual, the
// baselines and the fraction unfolded.
std::string UnfoldingExportText(const CurvePlace& place, const std::vector<UnfoldingCurve>& curves,
                                const TwoStateFit& fit);

}  // namespace ellipton
