// The parameter dialogs' forms: Varselec's choice, the version 2 settings and the
// criterion of the Varselec analysis.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "workbench/analysis/programs/tornal2_settings.h"
#include "workbench/analysis/programs/varselec_selection.h"
#include "workbench/results/varselec/criterion_form.h"
#include "workbench/state/errors.h"

namespace ellipton {
namespace {

using testing::FakeUi;

VarselecChoices WithAllProteins() {
    VarselecChoices choices;  // every protein ticked
    for (int i = 1; i <= 33; ++i) choices.RefProteinName(i) = "P" + std::to_string(i);
    return choices;
}

TEST(Factorial, Values) {
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(-3), 1);
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_DOUBLE_EQ(Factorial(33), 8.68331761881189e36);
    try {
        Factorial(34);
        FAIL();
    } catch (const ValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value greater than 32");
    }
}

TEST(VarselecSelection, OpensWithAllChosenAndKTwo) {
    VarselecChoices choices = WithAllProteins();
    FakeUi ui;
    VarselecSelection d(choices);
    EXPECT_EQ(d.removeCountText, "2");
    EXPECT_EQ(d.combinationsText, " 528");
    EXPECT_EQ(d.result().chosen.size(), 33u);
    EXPECT_EQ(d.result().combinations, 528);
    EXPECT_EQ(d.items[0], " 1          P1");
    EXPECT_EQ(d.items[32], " 33          P33");
    d.removeCountText = "5";
    d.removeCountEdited();
    EXPECT_EQ(d.result().combinations, 237336);
}

TEST(VarselecSelection, KOutsideOneToFiveBecomesOne) {
    for (const char* typed : {"6", "-1", "9", "99999"}) {
        VarselecChoices choices = WithAllProteins();
        FakeUi ui;
        VarselecSelection d(choices);
        d.removeCountText = typed;
        d.removeCountEdited();
        EXPECT_EQ(d.removeCountText, "1") << typed;
        EXPECT_EQ(d.result().removeCount, 1);
        EXPECT_EQ(d.result().combinations, 33) << typed;
    }
}

TEST(VarselecSelection, CountStaysWhenItCannotBeComputed) {
    VarselecChoices choices = WithAllProteins();
    FakeUi ui;
    VarselecSelection d(choices);
    d.removeCountText = "0";  // k = 0: no recomputation
    d.removeCountEdited();
    EXPECT_EQ(d.result().combinations, 528);
    d.removeCountText = "3";
    d.removeCountEdited();
    EXPECT_EQ(d.result().combinations, 5456);
    for (std::size_t i = 3; i < d.selected.size(); ++i) d.selected[i] = false;
    d.selectionChanged();  // n = k = 3
    EXPECT_EQ(d.result().chosen.size(), 3u);
    EXPECT_EQ(d.result().combinations, 5456);
    EXPECT_EQ(d.combinationsText, " 5456");
}

TEST(VarselecSelection, OnlyAStoredChoiceIsKept) {
    VarselecChoices choices = WithAllProteins();
    FakeUi ui;
    VarselecSelection d(choices);
    d.selected[1] = false;
    d.selectionChanged();
    EXPECT_EQ(d.result().chosen[1], 3);
    EXPECT_EQ(choices.ProteinSelected(1), 1);  // a cancelled dialog stores nothing
    StoreVarselecChoice(choices, d.result());
    EXPECT_EQ(choices.ProteinSelected(1), 0);
    EXPECT_EQ(choices.ChosenCount, 32);
    EXPECT_EQ(choices.ChosenProtein(2), 3);
    EXPECT_EQ(choices.CombinationCount, 496);
    VarselecSelection again(choices);
    EXPECT_FALSE(again.selected[1]);
    EXPECT_EQ(again.result().chosen.size(), 32u);
}

// Levitt & Greer (4) and Hennessey & Johnson (3) have no structure file to ship:
// choosing them would only end in "Error in Self consistent program".
TEST(Tornal2SettingsForm, ModelsWithoutAStructureFileCannotBeChosen) {
    Tornal2SettingsForm d({10, 10, 2, 5, 1});
    d.chooseModel(2);
    for (std::int16_t model : {3, 4}) {
        EXPECT_FALSE(Tornal2SettingsForm::isAvailable(model));
        d.chooseModel(model);
        EXPECT_EQ(d.result().model, 2);
        EXPECT_EQ(d.modelOption, 2);
    }
    EXPECT_TRUE(Tornal2SettingsForm::isAvailable(1));
    EXPECT_TRUE(Tornal2SettingsForm::isAvailable(2));
}

TEST(Tornal2SettingsForm, IterationsTypedAndDefaults) {
    Tornal2SettingsForm d({10, 10, 1, 5, 1});
    EXPECT_EQ(d.iterationsText, "  10");
    EXPECT_EQ(d.toleranceText, "  10");
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"0", 1}, {"-4", 1}, {"45", 45}, {"7x", 7}, {"abc", 1}};
    for (const auto& c : cases) {
        d.iterationsText = c.typed;
        d.iterationsEdited();
        EXPECT_EQ(d.result().iterations, c.stored) << c.typed;
    }
    d.toleranceScrolled(25);
    EXPECT_EQ(d.result().tolerance, 25);
    EXPECT_EQ(d.toleranceText, "25");
    d.chooseModel(2);
    d.chooseResultFormat(2);
    EXPECT_EQ(d.result().model, 2);
    EXPECT_EQ(d.result().resultFormat, 2);
    d.restoreDefaults();
    EXPECT_EQ(d.result().model, 1);
    EXPECT_EQ(d.result().iterations, 10);
    EXPECT_EQ(d.result().tolerance, 10);
    EXPECT_EQ(d.iterationsBar, 10);
    EXPECT_EQ(d.iterationsText, "  10");
    EXPECT_EQ(d.toleranceText, "  10");
    // Reopened: the options start as designed, the stored model stays.
    d.chooseModel(2);
    Tornal2SettingsForm again(d.result());
    EXPECT_EQ(again.modelOption, 1);
    EXPECT_EQ(again.result().model, 2);
    EXPECT_EQ(again.result().resultFormat, 1);
}

TEST(CriterionForm, BoundsFromScrollBarsAndTypedText) {
    CriterionForm d({10, 110});
    EXPECT_EQ(d.minimumText, "   10");
    EXPECT_EQ(d.maximumText, "  110");
    EXPECT_EQ(d.minimumLabel, "The total content must be greater than 10");
    EXPECT_EQ(d.maximumLabel, "The total content must be lower than 110");
    d.minimumScrolled(20);
    EXPECT_EQ(d.result().totalMin, 20);
    EXPECT_EQ(d.minimumText, "20");
    d.minimumText = "25abc";
    d.minimumEdited();
    EXPECT_EQ(d.result().totalMin, 25);
    EXPECT_EQ(d.minimumBar, 20);  // typing does not move the scroll bar
    EXPECT_EQ(d.minimumLabel, "The total content must be greater than 25");
    d.minimumText = "letters";
    d.minimumEdited();
    EXPECT_EQ(d.result().totalMin, 0);
    d.maximumText = "400";  // beyond the scroll bar: kept
    d.maximumEdited();
    EXPECT_EQ(d.result().totalMax, 400);
    d.maximumText = "70000";  // beyond 16 bits: the bound keeps its value
    d.maximumEdited();
    EXPECT_EQ(d.result().totalMax, 400);
    CriterionForm again(d.result());
    EXPECT_EQ(again.maximumBar, 300);
    EXPECT_EQ(again.maximumText, "  400");
}

}  // namespace
}  // namespace ellipton
