// The criterion window's behaviour.
#include "workbench/results/varselec/criterion_form.h"

#include <algorithm>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

namespace {
// The leading number of a typed bound; a number beyond 16 bits cannot be
// stored, so the bound keeps its value.
void TypedBound(const std::string& text, std::int16_t& bound) {
    try {
        bound = ToInt16(NumericValue(text));
    } catch (const ValueOutOfRange&) {
        // The bound stays as it was; the label shows which value is used.
    }
}
}  // namespace

CriterionForm::CriterionForm(const VarselecCriterion& current) : criterion_(current) {
    minimumBar = std::clamp<int>(criterion_.totalMin, MinLow, MinHigh);
    maximumBar = std::clamp<int>(criterion_.totalMax, MaxLow, MaxHigh);
    minimumText = PadNumber(criterion_.totalMin, 4);
    maximumText = PadNumber(criterion_.totalMax, 4);
    updateLabels();
}

void CriterionForm::updateLabels() {
    minimumLabel = "The total content must be greater than " + std::to_string(criterion_.totalMin);
    maximumLabel = "The total content must be lower than " + std::to_string(criterion_.totalMax);
}

void CriterionForm::minimumScrolled(int value) {
    minimumBar = value;
    criterion_.totalMin = static_cast<std::int16_t>(value);
    minimumText = std::to_string(value);
    updateLabels();
}

void CriterionForm::maximumScrolled(int value) {
    maximumBar = value;
    criterion_.totalMax = static_cast<std::int16_t>(value);
    maximumText = std::to_string(value);
    updateLabels();
}

void CriterionForm::minimumEdited() {
    TypedBound(minimumText, criterion_.totalMin);
    updateLabels();
}

void CriterionForm::maximumEdited() {
    TypedBound(maximumText, criterion_.totalMax);
    updateLabels();
}

}  // namespace ellipton
