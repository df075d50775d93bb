#include "cli/batch_session.h"

#include <cstdio>

namespace ellipton::cli {

namespace {
std::string Decimal(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}
}  // namespace

std::optional<UnitParameters> UnitAnswer::ask(const UnitParameters& fromHeader) {
    UnitDialog dialog(fromHeader);
    if (const auto molar = options_.sample.residueConcentration())
        dialog.concentrationText = Decimal(*molar);
    if (options_.sample.pathCm) dialog.cellWidthText = Decimal(*options_.sample.pathCm);
    return dialog.valid();
}

std::optional<ConversionChoice> UnitAnswer::askInstrumentUnit(const UnitQuestion& question) {
    const auto unit = options_.unit ? options_.unit : question.statedUnit;
    SampleValues sample = question.stated;
    sample.overrideWith(options_.sample);
    if (!unit || NeedsUnitQuestion(unit, sample)) return std::nullopt;
    return ConversionChoice{*unit, sample};
}

}  // namespace ellipton::cli
