// The Process dialog as the user drives it: three sample scans and three
// buffer scans chosen with the file dialog, the preview and log kept up to
// date, a step's refusal shown, and the spectrum accepted equal to the hand
// computation that ellipton-cli convert is checked against.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/processing/qt/process_dialog.h"
#include "workbench/processing/qt/process_preview.h"

namespace ellipton {
namespace {

using ::testing::HasSubstr;

std::string Scan(const std::string& name) {
    return std::string(ELLIPTON_FIXTURES_DIR) + "/processing/" + name;
}

std::string Read(const std::string& path) {
    return testing::ReadFile(path);
}

template <class W>
W* Child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

struct DialogOnLysozyme : ::testing::Test {
    testing::FakeUi ui;
    ProcessSession session{Scan("lysozyme.d01"), &Read};
    ProcessDialog dialog{session, ui};

    void addAll() {
        ui.openPaths = {Scan("lysozyme.d02"), Scan("lysozyme.d03")};
        for (int k = 0; k < 2; ++k) Child<QPushButton>(dialog, "addRepeat")->click();
        ui.openPaths = {Scan("buffer.d01"), Scan("buffer.d02"), Scan("buffer.d03")};
        for (int k = 0; k < 3; ++k) Child<QPushButton>(dialog, "addBaseline")->click();
    }
};

TEST_F(DialogOnLysozyme, ThreeScansLessThreeBuffersGiveTheHandComputation) {
    addAll();
    EXPECT_TRUE(ui.messages.empty());
    const QString log = Child<QPlainTextEdit>(dialog, "processLog")->toPlainText();
    EXPECT_THAT(log.toStdString(),
                HasSubstr("baseline: buffer.d01, buffer.d02, buffer.d03 (3 scans averaged"));
    // The path comes from the files; the concentration as the user types it.
    EXPECT_EQ(Child<QLineEdit>(dialog, "pathCm")->text(), "0.1");
    Child<QLineEdit>(dialog, "concMgMl")->setText("1");
    Child<QLineEdit>(dialog, "mrw")->setText("100");
    dialog.accept();
    ASSERT_TRUE(dialog.processed());
    const Spectrum& s = *dialog.processed();
    ASSERT_EQ(s.perNanometre.first(), 190);
    for (int nm = 190; nm <= 200; ++nm)
        EXPECT_NEAR(s.perNanometre.values[static_cast<std::size_t>(nm - 190)],
                    100 * (2 * (nm - 195) - 0.4), 1e-7)
            << nm;
    EXPECT_EQ(s.sourcePath, Scan("lysozyme.d01"));
    EXPECT_THAT(s.processingLog.back(), HasSubstr("(path 0.1 cm, 1 mg/mL, MRW 100 Da)"));
}

TEST_F(DialogOnLysozyme, ARefusedStepIsShownAndAcceptingIsRefusedWithTheReason) {
    addAll();
    Child<QLineEdit>(dialog, "concMgMl")->setText("1");
    Child<QLineEdit>(dialog, "mrw")->setText("100");
    Child<QSpinBox>(dialog, "smoothWindow")->setValue(13);  // longer than the 11 points
    Child<QCheckBox>(dialog, "smoothOn")->setChecked(true);
    EXPECT_THAT(Child<QLabel>(dialog, "processError")->text().toStdString(),
                HasSubstr("window of 13 points is longer than the spectrum's 11"));
    dialog.accept();
    EXPECT_FALSE(dialog.processed());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, HasSubstr("cannot be processed"));

    Child<QSpinBox>(dialog, "smoothWindow")->setValue(5);
    EXPECT_EQ(Child<QLabel>(dialog, "processError")->text(), "");
}

TEST_F(DialogOnLysozyme, AFileOfAnotherUnitIsRefusedWhenAdded) {
    ui.openPaths = {std::string(ELLIPTON_FIXTURES_DIR) + "/spectra/cona.ELP"};
    Child<QPushButton>(dialog, "addBaseline")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, HasSubstr("read by the workbench's own reader"));
    EXPECT_TRUE(session.baselinePaths().empty());
}

}  // namespace
}  // namespace ellipton
