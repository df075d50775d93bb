// The Varselec result analysis: the combinations whose total content lies within
// the criterion are averaged per class, and each reference protein's use is
// counted; the listing (".LST" beside the result) is shown in a `result` window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "workbench/platform/dialog_view.h"
#include "workbench/platform/ui.h"
#include "workbench/results/varselec/criterion_form.h"
#include "workbench/state/analysis_choices.h"

namespace ellipton {

// The `result` editor window, as the analysis uses it.
class ListingWindow {
  public:
    virtual ~ListingWindow() = default;
    virtual void closeResultWindow() = 0;
    virtual void showResultWindow(const std::string& path) = 0;
};

using CriterionDialogView = DialogView<CriterionForm>;

// The words before the cause of a failed analysis.
inline constexpr const char* VarselecAnalysisStopped = "The Varselec analysis stopped: ";

// Analyses the Varselec result at resultPath; the reference proteins are named
// by the s.ori of the last Varselec run (its reference set), else programDir's.
// The criterion confirmed in its window is kept in choices. A failure
// after the criterion window (a missing s.ori or result, a result that ends
// early, a listing that cannot be written) ends it with the listing as far as it
// was written and no window; the cause is returned for the caller to show.
// Nothing is returned when the analysis completed or the criterion was cancelled.
std::optional<std::string> AnalyseVarselec(VarselecChoices& choices, const std::string& programDir,
                                           const std::string& resultPath,
                                           CriterionDialogView& criterion, ListingWindow& window);

// Sorts counts(1..n) ascending by a Shell sort with gaps n/2, n/4, ..., 1, moving
// lines(1..n) with them; equal counts are never exchanged.
void ShellSortByCount(int n, std::array<std::int32_t, 34>& counts,
                      std::array<std::string, 34>& lines);

}  // namespace ellipton
