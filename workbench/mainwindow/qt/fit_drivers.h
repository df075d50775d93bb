// The five drivers as the main window runs them: their dialog windows, the
// listing editor of the Varselec analysis, and the results editor's "&Analyze".
#pragma once

#include <functional>
#include <memory>

#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/programs/drivers.h"
#include "workbench/analysis/programs/qt/program_dialogs.h"
#include "workbench/results/result_editor.h"
#include "workbench/results/varselec/qt/criterion_dialog.h"
#include "workbench/results/varselec/varselec_analysis.h"

namespace ellipton {

// The listing editor as the Varselec analysis shows its listing in it.
class ListingEditorWindow : public ListingWindow {
  public:
    ListingEditorWindow(Ui& ui, ResultEditor& listing) : ui_(ui), listing_(listing) {}
    void closeResultWindow() override { listing_.unload(); }
    void showResultWindow(const std::string& path) override {
        OpenResultEditor(ui_, path, listing_);
    }

  private:
    Ui& ui_;
    ResultEditor& listing_;
};

class FitDrivers {
  public:
    // Puts the drivers in place in fitMenu and the analysis behind the results
    // editor's "&Analyze" (results, the context's editor). The programs take
    // their reference files from the context's reference sets, which must be given.
    FitDrivers(QWidget* parent, DriverContext context, ResultEditor& results, ResultEditor& listing,
               FitMenu& fitMenu);

  private:
    void analyseVarselec(const std::string& result);

    QtVarselecDialogView varselecDialog_;
    QtTornal2DialogView tornal2Dialog_;
    QtCriterionDialogView criterion_;
    ListingEditorWindow listing_;
    DriverContext context_;
    ProgramDrivers drivers_;
};

}  // namespace ellipton
