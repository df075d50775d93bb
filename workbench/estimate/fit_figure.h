// The figure of how each method rebuilds the measured spectrum: the measured
// spectrum with every method's rebuilt one (the chosen method's in colour, the
// others in grey) and, below, the chosen method's residuals. The same panels
// are drawn in the best-estimate window and written to a figure file.
#pragma once

#include <span>
#include <vector>

#include "workbench/estimate/method_table.h"
#include "workbench/figure/figure_layout.h"

namespace ellipton::estimate {

// The residual panel's share of the figure's height (the fit has the rest).
inline constexpr double ResidualShare = 0.3;

// highlighted: the row drawn in colour with its residuals; a row that rebuilt
// nothing (or -1) leaves out the residual panel.
std::vector<figure::FigurePanel> FitFigurePanels(const SampleSpectrum& sample,
                                                 std::span<const MethodRow> rows, int highlighted);

}  // namespace ellipton::estimate
