// Wiring of the drivers into the Fit menu and the results editor.
#include "workbench/mainwindow/qt/fit_drivers.h"

namespace ellipton {

FitDrivers::FitDrivers(QWidget* parent, DriverContext context, ResultEditor& results,
                       ResultEditor& listing, FitMenu& fitMenu)
    : varselecDialog_(parent),
      tornal2Dialog_(parent),
      criterion_(parent),
      listing_(context.ui, listing),
      context_(std::move(context)),
      drivers_(context_, tornal2Dialog_, varselecDialog_,
               [this](const std::string& result) { analyseVarselec(result); }) {
    drivers_.installIn(fitMenu);
    fitMenu.useReferenceSets(*context_.referenceSets);
    results.onAnalyze = [this](const std::string& result) { analyseVarselec(result); };
}

void FitDrivers::analyseVarselec(const std::string& result) {
    if (const auto failure = AnalyseVarselec(context_.choices.varselec, context_.programDir, result,
                                             criterion_, listing_))
        context_.ui.message(VarselecAnalysisStopped + *failure, MsgIcon::Critical);
}

}  // namespace ellipton
