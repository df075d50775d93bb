// The version 2 settings dialog's behaviour.
#include "workbench/analysis/programs/tornal2_settings.h"

#include <algorithm>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

Tornal2SettingsForm::Tornal2SettingsForm(const Tornal2Settings& stored) : settings_(stored) {
    settings_.resultFormat = 1;
    settings_.classCount = 5;
    iterationsBar = std::clamp<int>(settings_.iterations, ScrollMin, ScrollMax);
    iterationsText = PadNumber(settings_.iterations, 3);
    toleranceBar = std::clamp<int>(settings_.tolerance, ScrollMin, ScrollMax);
    toleranceText = PadNumber(settings_.tolerance, 3);
}

void Tornal2SettingsForm::iterationsScrolled(int value) {
    iterationsBar = value;
    iterationsText = std::to_string(value);
    iterationsEdited();
}

void Tornal2SettingsForm::iterationsEdited() {
    std::int16_t n;
    try {
        n = ToInt16(NumericValue(iterationsText));
    } catch (const ValueOutOfRange&) {
        return;  // beyond 16 bits: the setting keeps its value
    }
    settings_.iterations = std::max<std::int16_t>(n, 1);
}

void Tornal2SettingsForm::toleranceScrolled(int value) {
    toleranceBar = value;
    settings_.tolerance = static_cast<std::int16_t>(value);
    toleranceText = std::to_string(value);
}

void Tornal2SettingsForm::chooseResultFormat(int resultFormat) {
    resultOption = resultFormat;
    settings_.resultFormat = static_cast<std::int16_t>(resultFormat);
}

bool Tornal2SettingsForm::isAvailable(std::int16_t model) {
    for (const Model& m : Models)
        if (m.model == model) return m.unavailable == nullptr;
    return false;
}

void Tornal2SettingsForm::chooseModel(std::int16_t model) {
    if (!isAvailable(model)) return;
    modelOption = model;
    settings_.model = model;
    settings_.classCount = 5;
}

void Tornal2SettingsForm::restoreDefaults() {
    settings_.iterations = 10;
    settings_.tolerance = 10;
    chooseModel(1);
    iterationsScrolled(10);
    toleranceScrolled(10);
    iterationsText = PadNumber(10, 3);
    toleranceText = PadNumber(10, 3);
}

}  // namespace ellipton
