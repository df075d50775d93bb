// The Fit menu dispatcher: FIT.VAL byte for byte, the summary of "&All
// methods", the order of the drivers, the per-method messages of a missing
// file, and a fit that refuses to run ending the command.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "spectra/loader.h"
#include "support/spectra.h"
#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/least_squares.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/state/errors.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;
using testing::ReadFile;

struct RecordingWindow : ResultEditorWindow {
    std::vector<std::string> captions;
    std::string text;
    void reopen() override {}
    void setEditorText(const std::string& t) override { text = t; }
    void setCaption(const std::string& c) override { captions.push_back(c); }
    void showAnalysisMenu() override {}
};

// A driver that records its runs and does what the test says.
struct ScriptedDriver : MethodDriver {
    FitCommand command;
    std::vector<FitCommand>* order;
    std::vector<RunMode> modes;
    std::function<bool()> action = [] { return true; };
    ScriptedDriver(FitCommand c, std::vector<FitCommand>* o) : command(c), order(o) {}
    bool run(RunMode mode) override {
        order->push_back(command);
        modes.push_back(mode);
        return action();
    }
};

std::string Shipped(const std::string& name) {
    return std::string(ELLIPTON_SOURCE_DIR) + "/data/" + name;
}

// The main window's side of the Fit menu: a program folder with the shipped
// DATA.CD, a spectrum loaded, and drivers that record.
struct Dispatch : testing::Loader {
    RecordingWindow editor;
    testing::TempDir userData;
    AnalysisChoices choices;
    BasisSpectra basis;
    FitMenu menu{spectra, basis, choices, dir.str(), ui, editor, userData.str() + "/ellipton"};
    std::vector<FitCommand> order;
    std::map<FitCommand, std::unique_ptr<ScriptedDriver>> drivers;

    explicit Dispatch(bool scripted = true) {
        fs::copy_file(Shipped("DATA.CD"), dir.path() / "DATA.CD");
        StartWorkbench(basis, menus, ui, dir.str());
        if (scripted)
            for (FitCommand c : AllMethodsOrder) {
                drivers[c] = std::make_unique<ScriptedDriver>(c, &order);
                menu.setDriver(c, *drivers[c]);
            }
    }
    std::string fitVal() const { return userData.str() + "/ellipton/FIT.VAL"; }
    // Loads a copy of the concanavalin A spectrum from a folder of the test,
    // where the summary and result copies may be written.
    std::string loadCona(const std::string& folder = "spectra") {
        const std::string path = dir.write(folder + "/cona.ELP", ReadFile(Fixture("cona.ELP")));
        EXPECT_TRUE(load(path));
        return path;
    }
};

std::string ExpectedFitVal(const std::string& spectrum) {
    std::string expected = ReadFile(std::string(ELLIPTON_FIXTURES_DIR) + "/analysis/cona_FIT.VAL");
    const std::string placeholder = "@SPECTRUM@";
    expected.replace(expected.find(placeholder), placeholder.size(), spectrum);
    return expected;
}

TEST(FitMenu, Captions) {
    EXPECT_STREQ(FitMenuItems.front().caption, "&Least square fit");
    EXPECT_STREQ(FitMenuItemOf(FitCommand::Contin).caption, "&Contin (Linear combination)");
    EXPECT_STREQ(FitMenuItems.back().caption, "&All methods");
    EXPECT_TRUE(FitMenuItems.back().separatorBefore);
    EXPECT_EQ(FitMenuItemOf(FitCommand::K2D).program, &programs::K2D);
}

TEST(FitMenu, LeastSquaresWritesAndShowsFitVal) {
    Dispatch d;
    const std::string spectrum = d.loadCona();
    d.menu.run(FitCommand::LeastSquares);
    EXPECT_TRUE(d.ui.messages.empty());
    const std::string written = ReadFile(d.fitVal());
    EXPECT_EQ(written, ExpectedFitVal(spectrum));
    ASSERT_EQ(d.editor.captions.size(), 1u);
    EXPECT_EQ(d.editor.captions[0], "Ellipton Editor: " + d.fitVal());
    EXPECT_FALSE(fs::exists(d.dir.path() / "FIT.VAL"));  // not in the program folder
    EXPECT_EQ(d.editor.text, written.substr(0, written.size() - 1));
    EXPECT_TRUE(d.order.empty());
    // Kept beside the spectrum, as each program's result is.
    EXPECT_EQ(ReadFile(d.dir.str() + "/spectra/cona.LSQ"), written);
}

// FIT.VAL is written, but its copy beside the spectrum cannot be: the command
// ends with the copy's name, as a program's result copy does.
TEST(FitMenu, FitValCopyThatCannotBeWrittenIsReported) {
    Dispatch d;
    d.loadCona();
    fs::create_directories(d.dir.path() / "spectra" / "cona.LSQ");  // a folder in its place
    d.menu.run(FitCommand::LeastSquares);
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text,
              "The file " + d.dir.str() + "/spectra/cona.LSQ could not be written.");
    EXPECT_TRUE(d.editor.captions.empty());
}

TEST(FitMenu, SetLinesFormats) {
    LeastSquaresTable table;
    for (int k = 1; k <= 5; ++k) table.setName(k) = FitSetNames[k];
    table.helix(3) = 0.35;
    table.sheet(3) = 0.2;
    table.turn(3) = 0.154;
    table.coil(3) = 0.3;
    EXPECT_EQ(FitSetLine(table, 3),
              " Bolotina                 0.35   0.20   0.15         0.30    01.00");
    table.helix(5) = 1.234;
    table.sheet(5) = -0.05;
    table.coil(5) = 12.5;
    EXPECT_EQ(FitSetLine(table, 5),
              " Yang                     1.23   -0.05               12.50    13.68");
    // A turn value left in a three-class set's row is neither printed nor counted.
    table.turn(1) = 0.5;
    table.helix(1) = 0.5;
    EXPECT_EQ(FitSetLine(table, 1),
              " Fasman                   0.50   0.00               0.00    00.50");
}

// Each fraction of a set line starts within the heading of its class (three-
// and four-class sets alike), so that helix is not read as sheet.
TEST(FitMenu, HeaderStandsOverItsValues) {
    LeastSquaresTable table;
    for (int k = 1; k <= 5; ++k) table.setName(k) = FitSetNames[k];
    for (int k = 1; k <= 5; ++k) {
        table.helix(k) = 0.35;
        table.sheet(k) = 0.2;
        table.turn(k) = 0.15;
        table.coil(k) = 0.3;
    }
    const std::string header = FitValHeader;
    struct Column {
        const char* heading;
        int value;  // which number of the line, 0-based
    };
    for (int k = 1; k <= 5; ++k) {
        const std::string line = FitSetLine(table, k);
        std::vector<std::size_t> starts;  // where each number of the line starts
        for (std::size_t i = 10; i < line.size(); ++i)
            if (line[i] != ' ' && line[i - 1] == ' ') starts.push_back(i);
        const bool fourClasses = k == 3 || k == 4;
        ASSERT_EQ(starts.size(), fourClasses ? 5u : 4u) << line;
        std::vector<Column> columns = {{"Helix", 0}, {"Sheet", 1}};
        if (fourClasses) columns.push_back({"Turn", 2});
        columns.push_back({"Coil", fourClasses ? 3 : 2});
        columns.push_back({"Total", fourClasses ? 4 : 3});
        for (const Column& c : columns) {
            const std::size_t from = header.find(c.heading);
            const std::size_t to = from + std::string(c.heading).size();
            const std::size_t at = starts[static_cast<std::size_t>(c.value)];
            EXPECT_TRUE(at >= from && at < to) << c.heading << " in " << line;
        }
    }
}

TEST(FitMenu, WriteFitFileLayout) {
    Spectrum spectrum;
    spectrum.sourcePath = "/data/LYSO.ASC";
    LeastSquaresTable table;
    testing::TempDir dir;
    for (int k = 1; k <= 5; ++k) table.setName(k) = FitSetNames[k];
    ASSERT_TRUE(WriteFitFile(spectrum, table, dir.str()));
    const std::string text = ReadFile(dir.str() + "/FIT.VAL");
    EXPECT_EQ(text.substr(0, text.find(" Fasman")),
              " ELLIPTON results\n"
              " File: /data/LYSO.ASC\n"
              "Correction of data for baseline  0 \n"
              "Your spectrum data are multiplied by  1 \n"
              "                          Helix  Sheet  Turn        Coil    Total\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    // The user's data folder is made when it is missing; a file in its place is not.
    EXPECT_TRUE(WriteFitFile(spectrum, table, dir.str() + "/new folder"));
    EXPECT_FALSE(WriteFitFile(spectrum, table, dir.write("a file", "")));
}

// The fault mended here: a fit that refused to run wrote a FIT.VAL that put
// the new file's name above an earlier spectrum's fractions.
TEST(FitMenu, RefusedFitEndsTheCommand) {
    for (FitCommand command : {FitCommand::LeastSquares, FitCommand::AllMethods}) {
        Dispatch d;
        d.loadCona();
        d.menu.run(FitCommand::LeastSquares);
        const std::string earlier = ReadFile(d.fitVal());
        d.editor.captions.clear();
        testing::Analyse(d.spectra, testing::NanometreSpectrum(d.dir.str() + "/BIG.ASC", 190, 1190,
                                                               [](int) { return -1000.0; }));
        d.menu.run(command);
        ASSERT_EQ(d.ui.messages.size(), 1u) << static_cast<int>(command);
        EXPECT_EQ(d.ui.messages[0].text, "Number of points > 1000 no fit possible");
        EXPECT_EQ(ReadFile(d.fitVal()), earlier);
        EXPECT_TRUE(d.editor.captions.empty());
        EXPECT_FALSE(fs::exists(d.dir.path() / "BIG.SUM"));
        EXPECT_FALSE(fs::exists(d.dir.path() / "BIG.LSQ"));
        EXPECT_TRUE(d.order.empty());
    }
}

// The fit returns what it found; the command shows what went wrong: a
// singular set once each, and the cause of a fit that stopped part way.
TEST(FitMenu, LeastSquaresShowsTheFitsFaults) {
    const struct {
        const char* name;
        int first, last;
        double value;
        std::vector<std::string> messages;
    } cases[] = {
        {"beyond 240 nm", 241, 250, -1000.0,
         std::vector<std::string>(4, "No solution determinant is nil")},
        {"not a number",
         190,
         240,
         std::nan(""),
         {"Least square fit stopped: the spectrum's values are too large to fit"}},
    };
    for (const auto& c : cases) {
        Dispatch d;
        d.loadCona();
        const double value = c.value;
        testing::Analyse(d.spectra,
                         testing::NanometreSpectrum(d.dir.str() + "/ODD.ASC", c.first, c.last,
                                                    [value](int) { return value; }));
        d.menu.run(FitCommand::LeastSquares);
        EXPECT_EQ(d.ui.messageTexts(), c.messages) << c.name;
        for (const auto& m : d.ui.messages) EXPECT_EQ(m.icon, MsgIcon::Critical) << c.name;
        // The report of what was fitted is still written and shown.
        EXPECT_EQ(d.editor.captions.size(), 1u) << c.name;
    }
}

TEST(FitMenu, AllMethodsWritesTheSummaryAndRunsTheDriversInOrder) {
    Dispatch d;
    const std::string spectrum = d.loadCona("data folder");
    d.menu.run(FitCommand::AllMethods);
    EXPECT_TRUE(d.ui.messages.empty());
    EXPECT_EQ(d.order, (std::vector<FitCommand>(AllMethodsOrder.begin(), AllMethodsOrder.end())));
    EXPECT_EQ(d.order.front(), FitCommand::Tornal2);
    EXPECT_EQ(d.order.back(), FitCommand::Varselec);
    for (FitCommand c : AllMethodsOrder)
        EXPECT_EQ(d.drivers[c]->modes, std::vector<RunMode>{RunMode::AllMethods});
    EXPECT_TRUE(d.editor.captions.empty());  // FIT.VAL is not shown; Varselec shows the summary

    const std::string expected = ExpectedFitVal(spectrum);
    const std::string setLines = expected.substr(expected.find(" Fasman"));
    EXPECT_EQ(
        ReadFile(d.dir.str() + "/data folder/cona.SUM"),
        "                          HELIX  BETA  TURN   PP2    OTHERS  F-Sum CDRMS\n" + setLines);
    EXPECT_EQ(ReadFile(d.fitVal()), expected);
    EXPECT_EQ(ReadFile(d.dir.str() + "/data folder/cona.LSQ"), expected);
}

TEST(FitMenu, AllMethodsReplacesAnEarlierSummary) {
    Dispatch d;
    d.dir.write("s/cona.SUM",
                std::string(SummaryHeader) +
                    "\nan earlier summary with many lines\n1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    d.loadCona("s");
    d.menu.run(FitCommand::AllMethods);
    const std::string summary = ReadFile(d.dir.str() + "/s/cona.SUM");
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 6);
}

// A folder named after a set does not confuse the summary: the last line that
// names Fasman is the set line.
TEST(FitMenu, SummaryTakesTheLastFasmanLine) {
    Dispatch d;
    d.loadCona("Fasman");
    d.menu.run(FitCommand::AllMethods);
    const std::string summary = ReadFile(d.dir.str() + "/Fasman/cona.SUM");
    EXPECT_EQ(summary.substr(summary.find('\n') + 1, 7), " Fasman");
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 6);
}

TEST(FitMenu, DriverThatEndsEarlyEndsAllMethods) {
    Dispatch d;
    d.loadCona();
    d.drivers[FitCommand::Tornal3]->action = [] { return false; };  // e.g. tornal3_mod absent
    d.menu.run(FitCommand::AllMethods);
    EXPECT_EQ(d.order, (std::vector<FitCommand>{FitCommand::Tornal2, FitCommand::Tornal3}));
}

TEST(FitMenu, MissingFileMessages) {
    // A method without words of its own for the failure says what stopped it.
    const std::string missing = "the file /run/CONTIN.OUT does not exist or cannot be read";
    struct Case {
        FitCommand command;
        std::string message;
        MsgIcon icon;
    } cases[] = {
        {FitCommand::Varselec, "Error in Halden program Varselec", MsgIcon::Information},
        {FitCommand::Tornal2, "Error in Self consistent program", MsgIcon::Information},
        {FitCommand::Tornal3, "Error in Self consistent program", MsgIcon::Information},
        {FitCommand::K2D, "Error in the K2D.exe program", MsgIcon::Information},
        {FitCommand::Contin, "Contin (Linear combination) stopped: " + missing, MsgIcon::Critical},
    };
    const auto throwMissing = []() -> bool { throw FileNotFound("/run/CONTIN.OUT"); };
    for (const auto& c : cases) {
        Dispatch d;
        d.loadCona();
        d.drivers[c.command]->action = throwMissing;
        d.menu.run(c.command);
        ASSERT_EQ(d.ui.messages.size(), 1u) << static_cast<int>(c.command);
        EXPECT_EQ(d.ui.messages[0].text, c.message);
        EXPECT_EQ(d.ui.messages[0].icon, c.icon);
        EXPECT_EQ(d.ui.messages[0].title, "ELLIPTON 2000");
        // Under "&All methods" nothing is shown and the later methods do not run.
        Dispatch all;
        all.loadCona();
        all.drivers[c.command]->action = throwMissing;
        all.menu.run(FitCommand::AllMethods);
        EXPECT_TRUE(all.ui.messages.empty());
        EXPECT_EQ(all.order.back(), c.command);
    }
}

TEST(FitMenu, OtherErrorsSkipTheFailingStep) {
    Dispatch d;
    d.loadCona();
    d.drivers[FitCommand::K2D]->action = []() -> bool { throw UnexpectedEnd(); };
    d.menu.run(FitCommand::AllMethods);
    EXPECT_TRUE(d.ui.messages.empty());
    EXPECT_EQ(d.order, (std::vector<FitCommand>(AllMethodsOrder.begin(), AllMethodsOrder.end())));
}

TEST(FitMenu, ResultThatCannotBeWrittenIsReported) {
    Dispatch d;
    d.loadCona();
    const std::string output = d.dir.write("protein.ssc", "Fractions:\n");
    d.drivers[FitCommand::Tornal3]->action = [&] {
        testing::AnalysedFrom(d.spectra, d.dir.write("afile", "") + "/LYSO.ASC");
        CopyBesideSpectrum(d.spectra, output, ".SC3");
        return true;
    };
    d.menu.run(FitCommand::Tornal3);
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text,
              "The file " + d.dir.str() + "/afile/LYSO.SC3 could not be written.");
    EXPECT_EQ(d.ui.messages[0].icon, MsgIcon::Critical);
}

// A FIT.VAL that cannot be written is not replaced by an earlier one on screen.
TEST(FitMenu, FitValThatCannotBeWritten) {
    Dispatch d;
    d.loadCona();
    fs::create_directories(d.fitVal());  // a folder where the file should go
    d.menu.run(FitCommand::AllMethods);
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text, "The file " + d.fitVal() + " could not be written.");
    EXPECT_TRUE(d.editor.captions.empty());
    EXPECT_TRUE(d.order.empty());
    EXPECT_FALSE(fs::exists(d.dir.path() / "spectra" / "cona.SUM"));
}

// The program folder may be read-only and is shared by every user: FIT.VAL
// goes to the user's data folder (made when missing), and is shown from there.
TEST(FitMenu, FitValGoesToTheUserDataFolder) {
    Dispatch d;
    d.loadCona();
    d.menu.run(FitCommand::AllMethods);
    EXPECT_TRUE(fs::exists(d.fitVal()));
    EXPECT_FALSE(fs::exists(d.dir.path() / "FIT.VAL"));
    EXPECT_EQ(d.menu.fitValPath(), d.fitVal());
}

TEST(FitMenu, HelixItem) {
    Dispatch d;
    d.loadCona();
    d.ui.inputs = {"237"};
    d.menu.run(FitCommand::HelixFromEllipticity);
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text.rfind("Alpha helix content in cona.ELP", 0), 0u);
    EXPECT_TRUE(d.order.empty());
}

// A method without a driver in place still checks for its program and says
// that it is absent.
TEST(FitMenu, UnwiredMethodsGiveTheAbsenceMessage) {
    Dispatch d(false);
    d.loadCona();
    d.menu.run(FitCommand::Tornal2);
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text, "Self consistent program (tornal2.exe) is absent in the " +
                                         d.dir.str() + " directory");
    d.ui.messages.clear();
    d.menu.run(FitCommand::AllMethods);  // ends at the first program: tornal2
    ASSERT_EQ(d.ui.messages.size(), 1u);
    EXPECT_EQ(d.ui.messages[0].text, "Self consistent program (tornal2.exe) is absent in the " +
                                         d.dir.str() + " directory");
    const std::string summary = ReadFile(d.dir.str() + "/spectra/cona.SUM");
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 6);  // header and the five sets
}

}  // namespace
}  // namespace ellipton
