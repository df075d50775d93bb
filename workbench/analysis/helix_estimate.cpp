// Helix content from the ellipticity at 222 nm: H = 100 * theta / thetaMax with
// thetaMax = -39500 * (1 - 2.57 / N) for a chain of N residues.
#include "workbench/analysis/helix_estimate.h"

#include <cmath>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"

namespace ellipton {

double HelixPercent(double theta, int n) {
    const double thetaMax = -39500.0 * (1.0 - 2.57 / n);
    const double h = 100.0 * theta / thetaMax;
    return std::floor(h * 1000.0 + 0.5) / 1000.0;
}

void HelixFromEllipticity(Workspace& ws, Ui& ui) {
    const Spectrum& sp = ws.spectra.analysed();
    // The point nearest to 222 nm; a spectrum that ends before it or starts
    // after it has no value there.
    const double index = sp.step > 0 ? RoundHalfEven((222.0 - sp.firstWavelength) / sp.step) : -1.0;
    if (index < 0 || index >= sp.pointCount()) {
        ui.message(No222Message, MsgIcon::Information);
        return;
    }
    const double theta = sp.values[static_cast<std::size_t>(index)];

    do {
        const std::optional<std::string> answer =
            ui.inputBox(ResidueCountPrompt, ProductTitle, NumberText(ws.ResidueCount));
        // Cancel ends the estimate: the user has no other way out of the question.
        if (!answer) return;
        try {
            ws.ResidueCount = ToInt16(NumericValue(*answer));
        } catch (const ValueOutOfRange&) {
            // A number beyond 16 bits leaves the count as it was; the question
            // is asked again while that count is 0.
        }
    } while (ws.ResidueCount == 0);

    const std::string label = TextAfterLast(sp.label, ")");
    ui.message("Alpha helix content in " + label +
               NumberText(HelixPercent(theta, ws.ResidueCount)) + " %");
}

}  // namespace ellipton
