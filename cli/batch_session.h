// What the workbench's analyses ask of a user, answered for a batch: the unit
// questions by the command line's options, and each settings dialog confirmed
// with the values it opens with, as a user who presses OK at once would.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/conversion_options.h"
#include "workbench/analysis/programs/run_inputs.h"
#include "workbench/platform/dialog_view.h"
#include "workbench/results/varselec/varselec_analysis.h"
#include "workbench/spectra/formats/instrument_unit_dialog.h"
#include "workbench/spectra/unit_dialog.h"

namespace ellipton::cli {

// The unit questions of a file that is not in mean residue ellipticity,
// answered by the command line's options over what the file states, as a user
// would change the boxes the dialog opens with and press "&Valid"; cancelled
// when that still leaves a value missing.
class UnitAnswer : public UnitDialogView {
  public:
    explicit UnitAnswer(const ConversionOptions& options) : options_(options) {}
    std::optional<UnitParameters> ask(const UnitParameters& fromHeader) override;
    std::optional<ConversionChoice> askInstrumentUnit(const UnitQuestion& question) override;

  private:
    ConversionOptions options_;
};

// A settings dialog confirmed at once with the values it opens with.
template <class Form>
struct ConfirmedAtOnce : DialogView<Form> {
    std::optional<typename DialogView<Form>::Result> ask(Form& form) override {
        return form.result();
    }
};

using Tornal2Defaults = ConfirmedAtOnce<Tornal2SettingsForm>;
using VarselecDefaults = ConfirmedAtOnce<VarselecSelection>;
// The criterion window confirmed with its default bounds (10 % to 110 %).
using CriterionDefaults = ConfirmedAtOnce<CriterionForm>;

// The listing is read from its file; no window shows it.
struct NoListingWindow : ListingWindow {
    void closeResultWindow() override {}
    void showResultWindow(const std::string&) override {}
};

}  // namespace ellipton::cli
