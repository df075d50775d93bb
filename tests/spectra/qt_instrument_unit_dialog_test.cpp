// The instrument files' unit dialog window: what it shows, which boxes it opens,
// and what "&Valid" and "&Cancel" give.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "workbench/spectra/qt/instrument_unit_dialog_window.h"

namespace ellipton {
namespace {

template <typename W>
W* Child(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(InstrumentUnitDialogWindow, ThePlainTableUserChoosesTheUnitAndGivesTheSample) {
    InstrumentUnitDialog model(UnitQuestion{"plain.csv", std::nullopt, {}});
    InstrumentUnitDialogWindow w(model, nullptr);
    EXPECT_EQ(w.windowTitle(), "Unit and sample of the spectrum");
    auto* unit = Child<QComboBox>(w, "unitChoice");
    EXPECT_EQ(unit->currentText(), "(choose the unit)");
    EXPECT_FALSE(Child<QLineEdit>(w, "path")->isEnabled());

    Child<QPushButton>(w, "okButton")->click();
    EXPECT_EQ(Child<QLabel>(w, "missing")->text(), "Choose the unit of the signal.");
    EXPECT_EQ(w.result(), 0);

    unit->setCurrentIndex(3);  // millidegrees
    EXPECT_TRUE(Child<QLineEdit>(w, "path")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(w, "conc")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(w, "molarConc")->isEnabled());
    Child<QLineEdit>(w, "path")->setText("0.1");
    Child<QRadioButton>(w, "molar")->setChecked(true);
    EXPECT_FALSE(Child<QLineEdit>(w, "conc")->isEnabled());
    Child<QLineEdit>(w, "molarConc")->setText("0.00181818");
    Child<QPushButton>(w, "okButton")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const ConversionChoice choice = model.result();
    EXPECT_EQ(choice.unit, CdUnit::Millidegrees);
    EXPECT_EQ(choice.sample.pathCm, 0.1);
    EXPECT_EQ(choice.sample.residueMolar, 0.00181818);
}

TEST(InstrumentUnitDialogWindow, CancelRejects) {
    InstrumentUnitDialog model(UnitQuestion{"x.csv", CdUnit::Millidegrees, {0.1, {}, {}, {}}});
    InstrumentUnitDialogWindow w(model, nullptr);
    EXPECT_EQ(Child<QLineEdit>(w, "path")->text(), "0.1");
    Child<QPushButton>(w, "cancelButton")->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace ellipton
