// The unit dialog window: its boxes, its buttons and its close box; and both unit
// dialogs as the loaders ask them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "workbench/spectra/qt/unit_dialog_window.h"

namespace ellipton {
namespace {

TEST(UnitDialogWindow, ShowsHeaderValuesAndValidates) {
    UnitDialog form({0.001, 0.1});
    UnitDialogWindow dialog(form, nullptr);
    EXPECT_EQ(dialog.windowTitle(),
              "Parameter settings to convert data in mean residue molecular ellipticity");
    EXPECT_EQ(dialog.concentration()->text(), " .001");
    EXPECT_EQ(dialog.cellWidth()->text(), " .1");
    dialog.cellWidth()->setText("0");
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(dialog.result(), 0);  // stays open
    dialog.cellWidth()->setText("0.2");
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.result().cellWidth, 0.2);
    EXPECT_DOUBLE_EQ(form.result().residueConc, 0.001);
}

// The conversions take the path in centimetres (a CD6 header holds " .1" for a
// 1-mm cell); a label in mm made users type values ten times too large, and so
// get spectra ten times too small.
TEST(UnitDialogWindow, LabelsTheCellWidthInCentimetres) {
    UnitDialog form({0.001, 0.1});
    UnitDialogWindow dialog(form, nullptr);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("Cell width (cm) :")) << labels.join(" | ").toStdString();
    EXPECT_FALSE(labels.contains("Cell width (mm) :"));
    EXPECT_TRUE(labels.contains("Residue molecular concentration (M):"));
}

TEST(UnitDialogWindow, CancelAndCloseBoxReject) {
    for (bool closeBox : {false, true}) {
        UnitDialog form({0.001, 0.1});
        UnitDialogWindow dialog(form, nullptr);
        dialog.show();
        if (closeBox)
            dialog.close();
        else
            dialog.findChild<QPushButton*>("cancelButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

// Clicks a button of the modal window once the view has opened it.
void ClickWhenShown(const char* button) {
    QTimer::singleShot(0, [button] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        if (auto* unit = window->findChild<QComboBox*>("unitChoice")) unit->setCurrentIndex(1);
        window->findChild<QPushButton*>(button)->click();
    });
}

TEST(QtUnitDialogView, AnswersWithWhatValidAcceptedOrNothing) {
    QtUnitDialogView view(nullptr);
    ClickWhenShown("okButton");
    const std::optional<UnitParameters> parameters = view.ask({0.001, 0.1});
    ASSERT_TRUE(parameters);
    EXPECT_DOUBLE_EQ(parameters->residueConc, 0.001);
    EXPECT_DOUBLE_EQ(parameters->cellWidth, 0.1);
    ClickWhenShown("cancelButton");
    EXPECT_FALSE(view.ask({0.001, 0.1}));

    ClickWhenShown("okButton");
    const std::optional<ConversionChoice> choice =
        view.askInstrumentUnit(UnitQuestion{"plain.csv", std::nullopt, {}});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->unit, InstrumentUnitDialog::Units[0]);
    ClickWhenShown("cancelButton");
    EXPECT_FALSE(view.askInstrumentUnit(UnitQuestion{"plain.csv", std::nullopt, {}}));
}

}  // namespace
}  // namespace ellipton
