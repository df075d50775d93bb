// Instrument files through File > Open: the unit dialog of instrument files
// where the file does not state enough, a series into free slots with the
// message that says how many, and refusals that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "spectra/loader.h"

namespace ellipton {
namespace {

using testing::Loader;

std::string FormatFixture(const std::string& name) {
    return std::string(ELLIPTON_FIXTURES_DIR) + "/formats/" + name;
}

double At(const Spectrum& sp, int nm) {
    return sp.perNanometre.values.at(static_cast<std::size_t>(nm - sp.perNanometre.first()));
}

ConversionChoice MdegSample() {
    return ConversionChoice{CdUnit::Millidegrees, SampleValues{0.1, 0.2, 110.0, std::nullopt}};
}

TEST(InstrumentLoading, AFileStatingItsUnitAndSampleLoadsWithoutAsking) {
    Loader l;
    ASSERT_TRUE(l.load(FormatFixture("pcddb_entry.pcd")));
    EXPECT_EQ(l.unitDialog.instrumentShown, 0);
    EXPECT_EQ(l.spectra.count(), 1);
    EXPECT_EQ(l.last().label, " 1)pcddb_entry.pcd");
    EXPECT_EQ(l.last().originalUnit, SpectrumUnit::DeltaEpsilon);
    EXPECT_NEAR(At(l.last(), 222), -26631, 0.01);
    EXPECT_NEAR(At(l.last(), 208), -24222, 0.01);
    EXPECT_EQ(l.last().pointCount(), l.last().perNanometre.size());
    // The HT column of the DATA table, at the same points as the values.
    ASSERT_EQ(l.last().highVoltage.size(), l.last().values.size());
    EXPECT_DOUBLE_EQ(l.last().highVoltage.front(), 250.0);
}

TEST(InstrumentLoading, APlainTableAsksForTheUnitAndTheSample) {
    Loader l;
    l.unitDialog.instrumentAction = [](InstrumentUnitDialog& d) {
        EXPECT_EQ(d.unitIndex, 0);  // nothing chosen for the user
        return std::optional<ConversionChoice>(MdegSample());
    };
    ASSERT_TRUE(l.load(FormatFixture("plain_quoted.csv")));
    EXPECT_EQ(l.unitDialog.instrumentShown, 1);
    EXPECT_EQ(l.unitDialog.instrumentQuestion.fileName, "plain_quoted.csv");
    EXPECT_NEAR(At(l.last(), 222), -26631, 1);
    EXPECT_NEAR(At(l.last(), 208), -24222, 1);
}

TEST(InstrumentLoading, TheDialogStartsFromWhatTheFileCarries) {
    Loader l;
    l.unitDialog.instrumentAction = [](InstrumentUnitDialog& d) {
        EXPECT_EQ(d.pathText, "0.1");  // "#Pathlength: 1 mm"
        d.concText = "0.2";
        d.mrwText = "110";
        return std::optional<ConversionChoice>(std::get<ConversionChoice>(d.valid()));
    };
    ASSERT_TRUE(l.load(FormatFixture("chirascan_repeats.csv")));
    EXPECT_EQ(l.unitDialog.instrumentQuestion.statedUnit, CdUnit::Millidegrees);
    EXPECT_NEAR(At(l.last(), 222), -26631, 1);
}

TEST(InstrumentLoading, ASeriesFillsTheFreeSlotsAndSaysHowMany) {
    Loader l;
    l.unitDialog.instrumentAction = [](InstrumentUnitDialog&) {
        return std::optional<ConversionChoice>(MdegSample());
    };
    ASSERT_TRUE(l.load(FormatFixture("pcddb_generic.gen")));
    ASSERT_TRUE(l.load(FormatFixture("jasco_series.txt")));
    EXPECT_EQ(l.spectra.count(), 4);
    EXPECT_EQ(l.spectra.slot(2).label,
              " 2)jasco_series.txt 4 \xC2\xB0"
              "C");
    EXPECT_EQ(l.spectra.slot(4).label,
              " 4)jasco_series.txt 90 \xC2\xB0"
              "C");
    EXPECT_NEAR(At(l.spectra.slot(3), 222), 0.8 * -26631, 1);
    EXPECT_EQ(
        l.ui.messageTexts(),
        std::vector<std::string>{"Loaded the 3 spectra of jasco_series.txt into slots 2 to 4."});
    EXPECT_EQ(l.menus.RecentCount(), 2);

    // Near the end of the set: as many as there is room for.
    Loader full;
    full.unitDialog.instrumentAction = l.unitDialog.instrumentAction;
    full.spectra.setCount(13);
    ASSERT_TRUE(full.load(FormatFixture("jasco_series.txt")));
    EXPECT_EQ(full.spectra.count(), 15);
    EXPECT_EQ(full.ui.messageTexts(),
              std::vector<std::string>{"Loaded 2 of the 3 spectra of jasco_series.txt into slots "
                                       "14 to 15: the set holds 15 spectra."});
}

// The series choice as the user answers it.
struct ScriptedSeriesChoice : SeriesChoiceView {
    std::function<std::optional<std::vector<std::size_t>>(SeriesChoiceDialog&)> action;
    std::vector<std::string> shownLabels;
    std::vector<bool> shownChoice;
    std::optional<std::vector<std::size_t>> ask(SeriesChoiceDialog& form) override {
        shownLabels = form.labels();
        shownChoice = form.chosen;
        return action(form);
    }
};

TEST(InstrumentLoading, TheUserChoosesTheMembersOfASeries) {
    Loader l;
    l.unitDialog.instrumentAction = [](InstrumentUnitDialog&) {
        return std::optional<ConversionChoice>(MdegSample());
    };
    l.spectra.setCount(12);  // room for 3 of the 5
    ScriptedSeriesChoice choice;
    choice.action = [](SeriesChoiceDialog& form) {
        form.chooseNone();
        form.chosen[1] = form.chosen[3] = true;
        return std::optional(form.result());
    };
    const std::string file = FormatFixture("jasco_channels.csv");
    ASSERT_TRUE(OpenSpectrumFile(l.spectra, l.menus, 13, file, l.ui, l.unitDialog, &choice));
    EXPECT_EQ(choice.shownLabels,
              (std::vector<std::string>{"4.94", "14.93", "25.08", "35.02", "45.03"}));
    // Evenly spaced up to the free slots, the first and the last among them.
    EXPECT_EQ(choice.shownChoice, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(l.spectra.count(), 14);
    EXPECT_EQ(l.spectra.slot(13).label, "13)jasco_channels.csv 14.93");
    EXPECT_EQ(l.spectra.slot(14).label, "14)jasco_channels.csv 35.02");
    EXPECT_NEAR(At(l.spectra.slot(14), 222), 0.6 * -26631, 1);
    EXPECT_EQ(l.ui.messageTexts(),
              std::vector<std::string>{
                  "Loaded 2 of the 5 spectra of jasco_channels.csv into slots 13 to 14."});

    // Cancelled: nothing loaded, nothing said.
    choice.action = [](SeriesChoiceDialog&) { return std::optional<std::vector<std::size_t>>(); };
    l.ui.messages.clear();
    EXPECT_FALSE(OpenSpectrumFile(l.spectra, l.menus, 15, file, l.ui, l.unitDialog, &choice));
    EXPECT_EQ(l.spectra.count(), 14);
    EXPECT_TRUE(l.ui.messages.empty());
}

TEST(InstrumentLoading, RefusalAndCancelChangeNothing) {
    Loader l;
    ASSERT_TRUE(l.load(FormatFixture("pcddb_entry.pcd")));
    const Spectrum before = l.last();

    const std::string damaged = l.dir.write("damaged.csv", "190,1\n191,x\n192,3\n");
    EXPECT_FALSE(l.load(damaged));
    ASSERT_EQ(l.ui.messages.size(), 1u);
    EXPECT_EQ(l.ui.messages[0].text, "damaged.csv: line 2 is not a row of numbers");
    EXPECT_EQ(l.ui.messages[0].icon, MsgIcon::Critical);

    l.unitDialog.instrumentAction = [](InstrumentUnitDialog&) {
        return std::optional<ConversionChoice>();  // "&Cancel"
    };
    EXPECT_FALSE(l.load(FormatFixture("plain_quoted.csv")));
    EXPECT_EQ(l.ui.messages.size(), 1u);  // a cancelled dialog adds no message

    EXPECT_EQ(l.spectra.count(), 1);
    EXPECT_EQ(l.last().label, before.label);
    EXPECT_EQ(l.last().values, before.values);
    EXPECT_EQ(l.menus.RecentCount(), 1);
}

}  // namespace
}  // namespace ellipton
