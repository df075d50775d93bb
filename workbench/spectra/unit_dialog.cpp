// The unit dialog's behaviour.
#include "workbench/spectra/unit_dialog.h"

#include <algorithm>
#include <cctype>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

namespace {
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

UnitDialog::UnitDialog(const UnitParameters& fromHeader)
    : concentrationText(NumberText(fromHeader.residueConc)),
      cellWidthText(NumberText(fromHeader.cellWidth)) {}

std::optional<UnitParameters> UnitDialog::valid() const {
    UnitParameters p;
    try {
        p.residueConc = NumericValue(Upper(concentrationText));
        p.cellWidth = NumericValue(Upper(cellWidthText));
    } catch (const ValueOutOfRange&) {
        return std::nullopt;  // a number beyond range keeps the dialog open, like one that is 0
    }
    if (p.residueConc == 0 || p.cellWidth == 0) return std::nullopt;
    return p;
}

}  // namespace ellipton
