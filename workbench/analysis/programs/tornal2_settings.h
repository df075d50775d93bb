// The settings of the self-consistent program version 2 and its dialog's form.
#pragma once

#include <cstdint>
#include <string>

#include "workbench/state/analysis_choices.h"

namespace ellipton {

class Tornal2SettingsForm {
  public:
    static constexpr const char* Caption = "Self consistent program settings";
    static constexpr int ScrollMin = 1, ScrollMax = 30;
    // The model options in the order they are shown, with the model each selects.
    // A model whose structure file Ellipton cannot ship carries the reason, shown
    // beside its disabled option; choosing it would only end in the program's error.
    struct Model {
        const char* objectName;
        const char* caption;
        std::int16_t model;
        const char* unavailable;  // nullptr: the model ships
    };
    static constexpr const char* NeedsCrystalStructures =
        "Not available: this assignment is made from the proteins' crystal structures, "
        "which Ellipton's public reference data do not include.";
    static constexpr Model Models[4] = {
        {"originalModel", "Original model (pp2)", 1, nullptr},
        {"levittGreerModel", "Levitt-Greer (1977)", 4, NeedsCrystalStructures},
        {"hennesseyJohnsonModel", "Hennessey-Johnson (1981)", 3, NeedsCrystalStructures},
        {"kabschSanderModel", "Kabsch -Sander (1983)", 2, nullptr}};
    static bool isAvailable(std::int16_t model);

    // Opens on the stored settings; the result format and the class count start
    // again at 1 and 5, the options as designed whatever the stored settings are.
    explicit Tornal2SettingsForm(const Tornal2Settings& stored);

    void iterationsScrolled(int value);
    void iterationsEdited();  // after iterationsText was edited (or set)
    void toleranceScrolled(int value);
    void chooseResultFormat(int resultFormat);
    void chooseModel(std::int16_t model);  // an unavailable model changes nothing
    void restoreDefaults();                // "&Defaults"

    Tornal2Settings result() const { return settings_; }

    int iterationsBar = 10, toleranceBar = 10;  // scroll bar positions
    std::string iterationsText, toleranceText;
    int resultOption = 1;          // selected "Results format" option (1, 2)
    std::int16_t modelOption = 1;  // model of the selected model option

  private:
    Tornal2Settings settings_;
};

}  // namespace ellipton
