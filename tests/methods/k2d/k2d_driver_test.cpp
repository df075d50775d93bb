// The workbench's K2D driver with the real program in the program folder: the
// result is copied beside the spectrum and shown, or read into the summary.
#include <gtest/gtest.h>

#include "spectra/loader.h"
#include "workbench/analysis/programs/drivers.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;

struct Editor : ResultEditorWindow {
    std::string text, caption;
    void reopen() override {}
    void setEditorText(const std::string& t) override { text = t; }
    void setCaption(const std::string& c) override { caption = c; }
    void showAnalysisMenu() override {}
};

// A program folder holding only K2D and weights.dat as the build made them.
struct K2dFolder : testing::Loader {
    Editor editor;
    PosixProcessLauncher launcher;
    AnalysisChoices choices;
    DriverContext ctx{spectra, menus, choices, dir.str(), ui, launcher, editor};
    K2dDriver driver{ctx};

    explicit K2dFolder(const std::string& fixture) {
        for (const char* f : {"K2D", "weights.dat"})
            fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / f, dir.path() / f);
        const std::string spectrum = dir.str() + "/spectra/" + fixture;
        fs::create_directories(dir.path() / "spectra");
        fs::copy_file(testing::Fixture(fixture), spectrum);
        EXPECT_TRUE(load(spectrum));
    }
    std::string copy() const { return BasePath(spectra.analysed().sourcePath) + ".K2D"; }
};

TEST(K2dDriver, RealProgramResultIsShownBesideTheSpectrum) {
    K2dFolder f("cona.ELP");
    ASSERT_TRUE(f.driver.run(RunMode::Single));
    EXPECT_TRUE(f.ui.messages.empty());
    ASSERT_TRUE(fs::exists(f.copy()));
    EXPECT_EQ(f.editor.caption, "Ellipton Editor: " + f.copy());
    EXPECT_NE(f.editor.text.find("ALPHA HELIX"), std::string::npos) << f.editor.text;
    EXPECT_NE(f.editor.text.find("Distance to the best-matching unit"), std::string::npos);
}

TEST(K2dDriver, SummaryLineHoldsThreeFractions) {
    K2dFolder f("cona.ELP");  // concanavalin A, 178 to 240 nm
    ASSERT_TRUE(f.driver.run(RunMode::AllMethods));
    const std::string summary = testing::ReadFile(SummaryPath(f.spectra));
    // " K2D method ", 14 blanks, helix, 3 blanks, beta, 17 blanks, rest.
    ASSERT_EQ(summary.size(), 59u) << summary;
    EXPECT_EQ(summary.substr(0, 26), " K2D method " + std::string(14, ' '));
    double sum = 0;
    for (std::size_t at : {26u, 33u, 54u}) {
        const std::string piece = summary.substr(at, 4);
        EXPECT_TRUE(piece[0] == '0' || piece[0] == '1') << piece;
        EXPECT_EQ(piece[1], '.') << piece;
        sum += std::stod(piece);
    }
    EXPECT_NEAR(sum, 1.0, 0.03);
    EXPECT_EQ(summary.back(), '\n');
}

TEST(K2dDriver, SpectrumNotCovering200To240GivesNaInTheSummary) {
    K2dFolder f("myo_short.ELP");  // 190 to 229 nm
    ASSERT_TRUE(f.driver.run(RunMode::AllMethods));
    EXPECT_EQ(testing::ReadFile(SummaryPath(f.spectra)), " K2D method " + std::string(14, ' ') +
                                                             " n/a" + std::string(3, ' ') + " n/a" +
                                                             std::string(17, ' ') + " n/a\n");
    EXPECT_NE(testing::ReadFile(f.copy()).find("does not cover 200 to"), std::string::npos);
}

}  // namespace
}  // namespace ellipton
