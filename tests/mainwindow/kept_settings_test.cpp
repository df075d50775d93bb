// The settings that stay: every value survives its text form, a value that is
// missing or not valid falls back to its default alone, and the defaults are
// what a fresh start gives.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/mainwindow/kept_settings.h"

namespace ellipton {
namespace {

// Settings with every value away from its default.
KeptSettings Changed() {
    KeptSettings s;
    s.look.theme = PlotTheme::Light;
    s.look.backColor = Rgb(250, 250, 240);
    s.look.foreColor = Rgb(1, 2, 3);
    s.look.lineWidth = 3;
    s.look.pageOrientation = PageOrientation::Landscape;
    s.look.printCredit = false;
    s.look.screenFont = {"DejaVu Sans Mono", 11.5, true, false};
    s.look.printerFont = {"Liberation Serif, Condensed", 9, false, true};
    s.curveColours[0] = Rgb(0, 0, 0);
    s.curveColours[14] = Rgb(17, 34, 51);
    s.methods.tornal2.iterations = 250;
    s.methods.tornal2.tolerance = 30;
    s.methods.tornal2.model = 2;
    s.methods.varselecProteins.fill(false);
    s.methods.varselecProteins[0] = s.methods.varselecProteins[32] = true;
    s.methods.varselecCriterion = {20, 280};
    s.methods.residueCount = -50;
    s.methods.referenceSet = {refsets::SetKind::Own, "/home/ann/sets/spectra.csv",
                              "/home/ann/sets/fractions.csv"};
    s.lastFolder = "/home/ann/spectra, 2024";
    s.windowGeometry = "AdnQywADAAA=";
    return s;
}

TEST(KeptSettings, EveryValueSurvivesItsText) {
    const SettingsMap written = ToSettingsMap(Changed());
    EXPECT_EQ(written.at("plot/backColor"), "#fafaf0");
    EXPECT_EQ(written.at("curves/colour15"), "#112233");
    EXPECT_EQ(written.at("methods/varselec/proteins"), "1 33");
    EXPECT_EQ(written.at("methods/referenceSet"),
              "/home/ann/sets/spectra.csv:/home/ann/sets/fractions.csv");
    EXPECT_EQ(ToSettingsMap(FromSettingsMap(written)), written);
    EXPECT_NE(written, ToSettingsMap(KeptSettings{}));
}

TEST(KeptSettings, AnEmptyStoreGivesTheDefaults) {
    EXPECT_EQ(ToSettingsMap(FromSettingsMap({})), ToSettingsMap(KeptSettings{}));
}

// One damaged value takes its default; every other value is kept.
TEST(KeptSettings, ValueThatIsNotValidFallsBackAlone) {
    const SettingsMap good = ToSettingsMap(Changed());
    const SettingsMap defaults = ToSettingsMap(KeptSettings{});
    const std::pair<const char*, const char*> damaged[] = {
        {"plot/theme", "Light"},
        {"print/orientation", "sideways"},
        {"print/credit", "1"},
        {"plot/backColor", "red"},
        {"plot/backColor", "#12345"},
        {"plot/backColor", "#1234567"},
        {"plot/foreColor", "#gg0000"},
        {"plot/lineWidth", "0"},
        {"plot/lineWidth", "5"},
        {"plot/lineWidth", "2.5"},
        {"plot/lineWidth", ""},
        {"plot/screenFont/family", ""},
        {"plot/screenFont/family", "Mono\nspace"},
        {"plot/screenFont/size", "0"},
        {"plot/screenFont/size", "nan"},
        {"plot/screenFont/size", "1e400"},
        {"plot/printerFont/bold", "yes"},
        {"curves/colour15", "#11223"},
        {"methods/tornal2/iterations", "0"},
        {"methods/tornal2/iterations", "40000"},
        {"methods/tornal2/tolerance", "31"},
        {"methods/tornal2/model", "3"},  // Hennessey-Johnson: its file is not shipped
        {"methods/tornal2/model", "9"},
        {"methods/varselec/proteins", "1 34"},
        {"methods/varselec/proteins", "1,2"},
        {"methods/varselec/totalMin", "-1"},
        {"methods/helix/residueCount", "32768"},
        {"methods/helix/residueCount", "12 "},
        {"methods/referenceSet", "lipids"},
        {"methods/referenceSet", ""},
    };
    for (const auto& [key, value] : damaged) {
        SettingsMap map = good;
        map[key] = value;
        SettingsMap expected = good;
        expected[key] = defaults.at(key);
        EXPECT_EQ(ToSettingsMap(FromSettingsMap(map)), expected) << key << " = '" << value << "'";
    }
}

// The bounds of the Varselec analysis go together: a lower bound above the
// upper one drops both.
TEST(KeptSettings, VarselecBoundsFallBackTogether) {
    SettingsMap map = ToSettingsMap(Changed());
    map["methods/varselec/totalMin"] = "200";
    map["methods/varselec/totalMax"] = "150";
    const KeptSettings read = FromSettingsMap(map);
    EXPECT_EQ(read.methods.varselecCriterion.totalMin, 0);
    EXPECT_EQ(read.methods.varselecCriterion.totalMax, 0);
    EXPECT_EQ(read.methods.tornal2.iterations, 250);
}

// Applied to the workbench and taken back, the settings are the same; the
// defaults applied over changed settings give what a fresh start gives.
TEST(KeptSettings, ApplyTakeBackAndDefaults) {
    SpectrumSet spectra;
    AnalysisChoices choices;
    MenuState menus;
    PlotAppearance look;
    const SettingsMap fresh = ToSettingsMap(CurrentSettings(spectra, choices, menus, look));
    EXPECT_EQ(fresh, ToSettingsMap(KeptSettings{}));

    ApplySettings(Changed(), spectra, choices, menus, look);
    EXPECT_EQ(spectra.colour(15), Rgb(17, 34, 51));
    EXPECT_EQ(choices.tornal2.iterations, 250);
    EXPECT_EQ(choices.varselec.ProteinSelected(1), 0);
    EXPECT_EQ(choices.residueCount, -50);
    EXPECT_EQ(look.lineWidth, 3);
    KeptSettings taken = CurrentSettings(spectra, choices, menus, look);
    taken.lastFolder = Changed().lastFolder;  // the window's own
    taken.windowGeometry = Changed().windowGeometry;
    taken.methods.referenceSet = Changed().methods.referenceSet;  // the session's
    EXPECT_EQ(ToSettingsMap(taken), ToSettingsMap(Changed()));

    ApplySettings(KeptSettings{}, spectra, choices, menus, look);
    EXPECT_EQ(ToSettingsMap(CurrentSettings(spectra, choices, menus, look)), fresh);
}

// The recent-file list used to be lost at every start: it is kept (the ten
// opened last), and a file that no longer exists leaves it without a word.
TEST(KeptSettings, RecentFilesAreKeptAndMissingOnesDropped) {
    testing::TempDir dir;
    KeptSettings s;
    for (int i = 1; i <= 12; ++i)
        s.recentFiles.push_back(dir.write(std::to_string(i) + ".ELP", "x"));
    const KeptSettings back = FromSettingsMap(ToSettingsMap(s));
    ASSERT_EQ(back.recentFiles.size(), MaxKeptRecentFiles);
    EXPECT_EQ(back.recentFiles.front(), s.recentFiles[2]);  // the oldest two go
    EXPECT_EQ(back.recentFiles.back(), s.recentFiles[11]);

    KeptSettings kept;
    kept.recentFiles = {s.recentFiles[0], dir.str() + "/gone.ASC", s.recentFiles[1], dir.str()};
    SpectrumSet spectra;
    AnalysisChoices choices;
    MenuState menus;
    testing::FakeUi ui;
    PlotAppearance look;
    ApplySettings(kept, spectra, choices, menus, look);
    EXPECT_EQ(menus.recentFiles, (std::vector<std::string>{s.recentFiles[0], s.recentFiles[1]}));
    EXPECT_TRUE(menus.recentSeparatorVisible);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(CurrentSettings(spectra, choices, menus, look).recentFiles, menus.recentFiles);
}

}  // namespace
}  // namespace ellipton
