// The Varselec dialog's form: which reference proteins form the basis, and how
// many are removed at a time (k), with the number of combinations.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/state/analysis_choices.h"

namespace ellipton {

// n! by successive multiplication for 0 <= n <= 33 (a negative n gives 1); above
// 33 ValueOutOfRange with the words "Value greater than 32" (the selection,
// of 33 proteins at most, never asks for one).
double Factorial(int n);

// What the dialog's "&Ok" confirms.
struct VarselecChoice {
    std::array<bool, 33> selected{};   // reference protein i + 1 is chosen
    std::vector<std::int16_t> chosen;  // the chosen proteins' numbers, in list order
    std::int16_t removeCount = 2;      // k
    std::int32_t combinations = 0;     // n!/(k!(n-k)!)
};

class VarselecSelection {
  public:
    static constexpr const char* Caption = "Protein reference spectra choice";
    static constexpr const char* RemoveLabel = "Number of proteins to remove :";
    static constexpr const char* RangeLabel = "k=(1,2,3,4,5)";
    static constexpr const char* FormulaLabel = "n!/(k!(n-k)!)";
    static constexpr const char* CountLabel = "n= number of reference spectra";
    static constexpr const char* CombinationsLabel = "Combinations";

    // Opens on the proteins' names and the stored choice, with k = 2.
    explicit VarselecSelection(const VarselecChoices& stored);

    // After `selected` changed: the chosen proteins and the combinations.
    void selectionChanged();
    // After removeCountText changed: k, kept within 1..5.
    void removeCountEdited();

    VarselecChoice result() const { return choice_; }

    std::vector<std::string> items;  // the list's texts
    std::vector<bool> selected;      // the list's selection
    std::string removeCountText;     // k
    std::string combinationsText;

  private:
    void updateCombinations();
    VarselecChoice choice_;
};

// Keeps the confirmed choice for the rest of the run (and for the input files).
void StoreVarselecChoice(VarselecChoices& stored, const VarselecChoice& choice);

}  // namespace ellipton
