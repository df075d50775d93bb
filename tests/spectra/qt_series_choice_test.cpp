// The series choice window: the members as boxes ticked by the choice, the
// quick choices, and "&Load" closing only on a choice that fits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "workbench/spectra/qt/series_choice_window.h"

namespace ellipton {
namespace {

std::vector<bool> Ticked(const QListWidget* list) {
    std::vector<bool> ticked;
    for (int k = 0; k < list->count(); ++k)
        ticked.push_back(list->item(k)->checkState() == Qt::Checked);
    return ticked;
}

TEST(SeriesChoiceWindow, TicksTheChoiceAndLoadsOnlyWhatFits) {
    SeriesChoiceDialog form("ramp.csv", {"4.94", "14.93", "25.08", "35.02"}, 2);
    SeriesChoiceWindow window(form, nullptr);
    QListWidget* list = window.members();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), "25.08");
    EXPECT_EQ(Ticked(list), (std::vector<bool>{true, false, false, true}));

    window.findChild<QPushButton*>("all")->click();
    EXPECT_EQ(Ticked(list), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(window.findChild<QLabel*>("problem")->text(),
              "4 spectra are chosen; the set has room for 2.");
    window.findChild<QPushButton*>("load")->click();
    EXPECT_EQ(window.result(), 0);  // stays open

    window.findChild<QPushButton*>("none")->click();
    list->item(1)->setCheckState(Qt::Checked);  // as a click on its box
    window.findChild<QPushButton*>("load")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(form.result(), (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace ellipton
