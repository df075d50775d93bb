// The Varselec dialog's behaviour.
#include "workbench/analysis/programs/varselec_selection.h"

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

double Factorial(int n) {
    if (n > 33) throw ValueOutOfRange("Value greater than 32");
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

VarselecSelection::VarselecSelection(const VarselecChoices& stored) {
    choice_.combinations = stored.CombinationCount;
    removeCountText = "2";
    for (int i = 1; i <= 33; ++i) {
        items.push_back(NumberText(i) + std::string(10, ' ') + stored.RefProteinName(i));
        selected.push_back(stored.ProteinSelected(i - 1) == 1);
    }
    selectionChanged();
}

void VarselecSelection::updateCombinations() {
    const int n = static_cast<int>(choice_.chosen.size()), k = choice_.removeCount;
    if (n > k && k >= 1) {
        const double c = Factorial(n) / (Factorial(k) * Factorial(n - k));
        choice_.combinations = static_cast<std::int32_t>(RoundHalfEven(c));
    }
    combinationsText = NumberText(choice_.combinations);
}

void VarselecSelection::selectionChanged() {
    choice_.chosen.clear();
    for (std::size_t i = 0; i < selected.size() && i < choice_.selected.size(); ++i) {
        choice_.selected[i] = selected[i];
        if (selected[i]) choice_.chosen.push_back(static_cast<std::int16_t>(i + 1));
    }
    updateCombinations();
}

void VarselecSelection::removeCountEdited() {
    int k;
    try {
        k = ToInt16(NumericValue(removeCountText));
    } catch (const ValueOutOfRange&) {
        k = -1;  // beyond 16 bits: as any number out of range
    }
    if (k < 0 || k > 5) {
        removeCountText = "1";
        k = 1;
    }
    choice_.removeCount = static_cast<std::int16_t>(k);
    updateCombinations();
}

void StoreVarselecChoice(VarselecChoices& stored, const VarselecChoice& choice) {
    for (std::size_t i = 0; i < choice.selected.size(); ++i)
        stored.ProteinSelected(static_cast<long>(i)) = choice.selected[i] ? 1 : 0;
    stored.ChosenCount = static_cast<std::int16_t>(choice.chosen.size());
    for (std::size_t n = 0; n < choice.chosen.size(); ++n)
        stored.ChosenProtein(static_cast<long>(n + 1)) = choice.chosen[n];
    stored.RemoveCount = choice.removeCount;
    stored.CombinationCount = choice.combinations;
}

}  // namespace ellipton
