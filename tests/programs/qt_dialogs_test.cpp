// The dialog windows of Varselec, the version 2 program and the criterion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "support/fake_ui.h"
#include "workbench/analysis/programs/qt/program_dialogs.h"
#include "workbench/results/varselec/qt/criterion_dialog.h"

namespace ellipton {
namespace {

TEST(VarselecDialogWindow, SelectionAndKDriveTheCount) {
    const VarselecChoices stored;  // every protein ticked
    testing::FakeUi ui;
    VarselecSelection form(stored);
    VarselecDialog d(form, nullptr);
    EXPECT_EQ(d.windowTitle(), "Protein reference spectra choice");
    EXPECT_EQ(d.list()->selectedItems().size(), 33);
    EXPECT_EQ(d.combinations()->text(), " 528");
    d.list()->item(0)->setSelected(false);
    EXPECT_EQ(d.combinations()->text(), " 496");
    d.k()->clear();
    QTest::keyClicks(d.k(), "6");
    EXPECT_EQ(d.k()->text(), "1");
    EXPECT_EQ(d.combinations()->text(), " 32");
    d.show();
    d.close();  // the close box: Cancel
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(stored.ProteinSelected(0), 1);
}

TEST(Tornal2DialogWindow, ScrollBarsTextsAndDefaults) {
    Tornal2SettingsForm form({10, 10, 1, 5, 1});
    Tornal2SettingsDialog d(form, nullptr);
    EXPECT_EQ(d.iterationText()->text(), "  10");
    d.iterations()->setValue(20);
    EXPECT_EQ(form.result().iterations, 20);
    EXPECT_EQ(d.iterationText()->text(), "20");
    d.tolerance()->setValue(5);
    EXPECT_EQ(form.result().tolerance, 5);
    for (const char* unavailable :
         {"levittGreerModel", "hennesseyJohnsonModel"}) {  // Levitt-Greer, Hennessey-Johnson
        auto* option = d.findChild<QRadioButton*>(unavailable);
        EXPECT_FALSE(option->isEnabled());
        EXPECT_TRUE(option->toolTip().contains("crystal structures"));
    }
    d.findChild<QRadioButton*>("kabschSanderModel")->click();  // Kabsch-Sander
    EXPECT_EQ(form.result().model, 2);
    d.findChild<QPushButton*>("defaultsButton")->click();  // Defaults
    EXPECT_EQ(form.result().model, 1);
    EXPECT_TRUE(d.findChild<QRadioButton*>("originalModel")->isChecked());
    EXPECT_EQ(d.iterations()->value(), 10);
    EXPECT_EQ(d.iterationText()->text(), "  10");
    EXPECT_EQ(d.toleranceText()->text(), "  10");
    d.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(CriterionDialogWindow, BoundsAndCancel) {
    CriterionForm form({10, 110});
    CriterionDialog d(form, nullptr);
    EXPECT_EQ(d.windowTitle(), "Window width");
    EXPECT_EQ(d.minimumText()->text(), "   10");
    d.maximum()->setValue(150);
    EXPECT_EQ(form.result().totalMax, 150);
    EXPECT_EQ(d.maximumText()->text(), "150");
    d.show();
    d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The three dialogs as the core asks them: a confirmed dialog answers with its
// form's result, a cancelled one with nothing.
TEST(ModalDialogView, AnswersWithTheResultOrNothing) {
    CriterionForm form({10, 110});
    QtCriterionDialogView view(nullptr);
    for (bool confirm : {true, false}) {
        QTimer::singleShot(0, [confirm] {
            auto* d = qobject_cast<CriterionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->maximum()->setValue(150);
            confirm ? d->accept() : d->reject();
        });
        const std::optional<VarselecCriterion> answer = view.ask(form);
        ASSERT_EQ(answer.has_value(), confirm);
        if (confirm) {
            EXPECT_EQ(answer->totalMax, 150);
        }
    }
}

}  // namespace
}  // namespace ellipton
