// Wiring of the drivers into the Fit menu and the results editor.
#include "workbench/mainwindow/qt/fit_drivers.h"

namespace ellipton {

FitDrivers::FitDrivers(QWidget* parent, Workspace& ws, Ui& ui, ProcessLauncher& launcher,
                       ResultEditor& results, ResultEditor& listing, FitMenu& fitMenu,
                       std::function<void()> menusChanged,
                       refsets::ReferenceSetSession& referenceSets)
    : ws_(ws),
      ui_(ui),
      varselecDialog_(parent),
      tornal2Dialog_(parent),
      criterion_(parent),
      listing_(ui, listing),
      context_{ws, ui, launcher, results, std::move(menusChanged), &referenceSets},
      drivers_(context_, tornal2Dialog_, varselecDialog_,
               [this](const std::string& result) { analyseVarselec(result); }) {
    drivers_.installIn(fitMenu);
    fitMenu.useReferenceSets(referenceSets);
    results.onAnalyze = [this](const std::string& result) { analyseVarselec(result); };
}

void FitDrivers::analyseVarselec(const std::string& result) {
    if (const auto failure = AnalyseVarselec(ws_, result, criterion_, listing_))
        ui_.message(VarselecAnalysisStopped + *failure, MsgIcon::Critical);
}

}  // namespace ellipton
