// ellipton-cli analyze, run in-process against a program folder holding the
// real tornal3_mod, tornal2 and K2D with their shipped data, and stand-ins for
// CONTIN and Varselec (the real ones for their fit quality): its rows against
// the workbench's own "&All methods" summary of the same spectrum, its order
// under parallel runs, and the notes of what could not be analysed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "cli/analyze_command.h"
#include "cli/best_row.h"
#include "cli/command_line.h"
#include "spectra/loader.h"
#include "support/cli_run.h"
#include "support/scripted_dialog.h"
#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/fitted_spectrum.h"
#include "workbench/analysis/programs/drivers.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/results/varselec/varselec_analysis.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;
using testing::ReadFile;

struct NoEditor : ResultEditorWindow {
    void reopen() override {}
    void setEditorText(const std::string&) override {}
    void setCaption(const std::string&) override {}
    void showAnalysisMenu() override {}
};
using OkVarselec = testing::ScriptedDialog<VarselecSelection>;
using OkTornal2 = testing::ScriptedDialog<Tornal2SettingsForm>;
using OkCriterion = testing::ScriptedDialog<CriterionForm>;
struct NoListing : ListingWindow {
    void closeResultWindow() override {}
    void showResultWindow(const std::string&) override {}
};

enum class ContinAndVarselec { StandIns, Real };

// The program folder: shipped data, the real programs built here, and stand-ins
// for CONTIN and Varselec unless the real ones are asked for.
struct ProgramFolder : testing::Loader {
    // The rest of what the workbench holds when the Fit menu runs.
    AnalysisChoices choices;
    std::shared_ptr<BasisSpectra> basis = std::make_shared<BasisSpectra>();

    explicit ProgramFolder(ContinAndVarselec which = ContinAndVarselec::StandIns) {
        const fs::path app = dir.path();
        for (const char* f : {"DATA.CD", "CDDATA.ORI", "SSDATA.ORI", "tornal3_mod", "tornal2",
                              "cddata.t2", "ssdata.p2", "ssdata.ks", "K2D", "weights.dat"})
            fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / f, app / f);
        if (which == ContinAndVarselec::Real) {
            for (const char* f : {"CONTIN", "CONTIN.REF", "varslc1", "s.ori", "ss.ori"})
                fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / f, app / f);
            return;
        }
        for (const char* f : {"CONTIN", "varslc1"}) {
            fs::copy_file(fs::path(ELLIPTON_FIXTURES_DIR) / "standins" / f, app / f);
            fs::permissions(app / f, fs::perms::owner_all, fs::perm_options::add);
        }
        std::string sOri;
        for (int p = 1; p <= 33; ++p) {
            sOri += "Protein " + std::to_string(p) + "\r\n";
            for (int wl = 178; wl <= 260; ++wl) sOri += std::to_string(wl) + " 0.0\r\n";
        }
        dir.write("s.ori", sOri);
    }
    std::string spectrum(const std::string& fixture) {
        const fs::path to = dir.path() / "spectra" / fixture;
        fs::create_directories(to.parent_path());
        fs::copy_file(Fixture(fixture), to, fs::copy_options::overwrite_existing);
        return to.string();
    }
};

using testing::CliRun;

CliRun Analyze(const std::string& programDir, std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = cli::RunAnalyze(args, programDir, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.push_back("");
    return parts;
}

// The CSV as a reader that skips '#' lines takes it: the header and the rows.
std::string WithoutComments(const std::string& csv) {
    std::string kept;
    for (const std::string& line : Split(csv, '\n'))
        if (!line.starts_with('#')) kept += line + "\n";
    return kept.substr(0, kept.size() - 1);
}

// The fields of a CSV line whose fields may be quoted (a note with commas).
std::vector<std::string> QuotedFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The CSV rows by method name: the ten fields after "file".
std::map<std::string, std::vector<std::string>> RowsByMethod(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> rows;
    auto lines = Split(WithoutComments(csv), '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        auto f = Split(lines[i], ',');
        if (f.size() >= 4) rows[f[3]] = f;
    }
    return rows;
}

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        if (end == t.c_str() + t.size()) out.push_back(v);
    }
    return out;
}

// The CSV's class values in column order, the blanks left out.
std::vector<double> Classes(const std::vector<std::string>& row) {
    std::vector<double> out;
    for (std::size_t c = 4; c <= 8; ++c)
        if (!row[c].empty()) out.push_back(std::stod(row[c]));
    return out;
}

// The concanavalin A fixture as an ELP file titled title, each point's value
// as change makes it (none: the point is left out).
std::string ConaAs(const std::string& title,
                   const std::function<std::optional<double>(double wl, double v)>& change) {
    std::string points;
    int n = 0;
    std::istringstream in(ReadFile(Fixture("cona.ELP")));
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        std::istringstream f(line);
        double wl = 0, v = 0;
        if (i < 3 || !(f >> wl >> v)) continue;
        if (const auto changed = change(wl, v)) {
            points += std::to_string(wl) + " " + std::to_string(*changed) + "\n";
            ++n;
        }
    }
    return title + "\n " + std::to_string(n) + "\nMRE\n" + points;
}

// The workbench's "&All methods" summary of the spectrum, its lines, with the
// programs taking their files from sets' current set when one is given.
std::vector<std::string> AllMethodsSummary(ProgramFolder& app, const std::string& spectrum,
                                           refsets::ReferenceSetSession* sets = nullptr) {
    StartWorkbench(*app.basis, app.menus, app.ui, app.dir.str());
    EXPECT_TRUE(app.load(spectrum));
    NoEditor editor;
    PosixProcessLauncher launcher;
    OkVarselec varselecDialog;
    OkTornal2 tornal2Dialog;
    OkCriterion criterion;
    NoListing listing;
    DriverContext ctx{app.spectra, app.menus, app.choices, app.dir.str(), app.ui,
                      launcher,    editor,    {},          sets};
    ProgramDrivers drivers{ctx, tornal2Dialog, varselecDialog, [&](const std::string& result) {
                               AnalyseVarselec(app.choices.varselec, app.dir.str(), result,
                                               criterion, listing);
                           }};
    testing::TempDir userData;
    FitMenu menu{app.spectra, *app.basis, app.choices,   app.dir.str(),
                 app.ui,      editor,     userData.str()};
    drivers.installIn(menu);
    if (sets) menu.useReferenceSets(*sets);
    menu.run(FitCommand::AllMethods);
    return Split(ReadFile(fs::path(spectrum).replace_extension(".SUM").string()), '\n');
}

// Each summary line of the workbench against its CSV row: the same values at
// the summary's precision. first: the summary line of lsq-fasman.
void ExpectTheSummarysValues(const std::vector<std::string>& summary, std::size_t first,
                             const std::string& csv) {
    const auto rows = RowsByMethod(csv);
    const struct {
        const char* method;
        std::size_t line;
        std::size_t skip;  // characters of the line before its numbers
        double precision;  // half the summary's last digit
    } cases[] = {
        {"lsq-fasman", 0, 10, 0.005}, {"lsq-chen", 1, 10, 0.005}, {"lsq-bolotina", 2, 10, 0.005},
        {"lsq-chang", 3, 10, 0.005},  {"lsq-yang", 4, 10, 0.005}, {"tornal2", 5, 24, 0.0005},
        {"tornal3", 6, 24, 0.0005},   {"k2d", 7, 12, 0.005},      {"contin", 8, 25, 0.0005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(rows.count(c.method)) << csv;
        const std::string& line = summary.at(first + c.line);
        const auto expected = Numbers(line.substr(c.skip));
        const auto got = Classes(rows.at(c.method));
        ASSERT_GE(expected.size(), got.size()) << line;
        // Both are rounded: the summary to its precision, the CSV to 4 decimals.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], c.precision + 0.00005 + 1e-9);
    }
}

TEST(Analyze, RowsAreTheWorkbenchsOwnResultsForEachMethod) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const auto summary = AllMethodsSummary(app, spectrum);
    ASSERT_EQ(summary.size(), 11u);

    const CliRun run = Analyze(app.dir.str(), {"--jobs", "1", spectrum});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    ExpectTheSummarysValues(summary, 1, run.out);
    const auto rows = RowsByMethod(run.out);
    // Varselec: the listing's class means (percent) with the two sheet classes added.
    const auto& v = rows.at("varselec");
    EXPECT_EQ(v[4], "0.42");
    EXPECT_EQ(v[5], "0.15");
    EXPECT_EQ(v[6], "0.2");
    EXPECT_EQ(v[8], "0.225");
    // The methods that rebuild the spectrum have their fit quality; K2D has none.
    for (const char* m : {"lsq-fasman", "lsq-chang", "tornal3", "tornal2"})
        EXPECT_FALSE(rows.at(m)[10].empty()) << m;
    EXPECT_TRUE(rows.at("k2d")[10].empty());
}

TEST(Analyze, ParallelRunsGiveTheSameRowsInInputOrder) {
    ProgramFolder app;
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        const std::string f = app.dir.str() + "/s" + std::to_string(i) + (i % 2 ? ".ELP" : ".ASC");
        fs::copy_file(Fixture(i % 2 ? "cona.ELP" : "cd6_mre.ASC"), f);
        files.push_back(f);
    }
    auto with = [&](const char* jobs) {
        std::vector<std::string> args = {"--method", "lsq,tornal3,tornal2,k2d", "--jobs", jobs};
        args.insert(args.end(), files.begin(), files.end());
        return Analyze(app.dir.str(), args);
    };
    const CliRun one = with("1"), four = with("4");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, four.out);
    EXPECT_EQ(Split(WithoutComments(one.out), '\n').size(), 1 + 6 * 8 + 1u);
    std::size_t at = 0;
    for (const std::string& f : files) {
        const std::size_t next = one.out.find(f + ",", at);
        ASSERT_NE(next, std::string::npos) << f;
        at = next;
    }
}

// One myoglobin spectrum as CD6 in two units and as JCD: each reaches the
// analysis as the same spectrum; a series gives rows for each of its spectra.
TEST(Analyze, ReadsTheWorkbenchsOwnFormatsAndSeries) {
    ProgramFolder app;
    const CliRun run = Analyze(app.dir.str(), {"--method", "lsq", Fixture("cd6_mre.ASC"),
                                               Fixture("cd6_deltaA.ASC"), Fixture("jcd_mre.JCD")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 1 + 3 * 5 + 1u) << run.out;
    for (std::size_t row = 1; row <= 5; ++row) {
        const auto mre = Split(lines[row], ',');
        EXPECT_EQ(mre.back(), "") << lines[row];
        for (std::size_t file = 1; file <= 2; ++file) {
            const auto other = Split(lines[row + 5 * file], ',');
            SCOPED_TRACE(lines[row + 5 * file]);
            EXPECT_EQ(other[3], mre[3]);
            const auto expected = Classes(mre), got = Classes(other);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.0002);
        }
    }

    const std::string series = std::string(ELLIPTON_FIXTURES_DIR) + "/formats/jasco_series.txt";
    const CliRun three = Analyze(app.dir.str(), {"--method", "lsq", "--residue-molar",
                                                 "0.0018181818", "--path-cm", "0.1", series});
    ASSERT_EQ(three.status, 0) << three.err;
    // Each spectrum of the series is named by its series value.
    EXPECT_NE(three.out.find(series + ",1,4 \xC2\xB0"
                                      "C,lsq-yang,"),
              std::string::npos)
        << three.out;
    EXPECT_NE(three.out.find(series + ",3,90 \xC2\xB0"
                                      "C,lsq-yang,"),
              std::string::npos)
        << three.out;
    EXPECT_EQ(three.out.find(series + ",4,"), std::string::npos) << three.out;
}

TEST(Analyze, WhatCannotBeAnalysedHasItsNoteAndTheBatchGoesOn) {
    ProgramFolder app;
    fs::remove(app.dir.path() / "CONTIN");
    const std::string good = app.spectrum("cona.ELP");
    const std::string bad = app.dir.write("bad.ELP", "not a spectrum\n");
    // The spectrum cut at 205 nm: K2D needs 200 to 240 nm.
    const std::string ends205 =
        app.dir.write("ends205.ELP", ConaAs("cut", [](double wl, double v) {
                          return wl >= 205 ? std::optional<double>(v) : std::nullopt;
                      }));

    const CliRun run =
        Analyze(app.dir.str(), {"--method", "tornal3,k2d,contin", bad, ends205, good});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(bad), std::string::npos) << run.err;
    const auto lines = Split(WithoutComments(run.out), '\n');
    ASSERT_EQ(lines.size(), 1 + 9 + 1u) << run.out;  // header, 3 files x 3 methods, end
    const struct {
        std::size_t line;
        const char* start;
        const char* note;  // empty: the row has its values
    } cases[] = {
        {1, ",,,tornal3,", "Error  62 in format"},
        {4, ",1,,tornal3,", "does not reach 190 nm (tornal3 needs 190 to 240 nm)"},
        {5, ",1,,k2d,", "does not reach 200 nm"},
        {6, ",1,,contin,", "does not reach 190 nm (contin needs 190 to 240 nm)"},
        {7, ",1,,tornal3,", ""},
        {8, ",1,,k2d,", ""},
        {9, ",1,,contin,", "CONTIN is absent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lines[c.line]);
        EXPECT_NE(lines[c.line].find(c.start), std::string::npos);
        if (*c.note)
            EXPECT_NE(lines[c.line].find(c.note), std::string::npos);
        else
            EXPECT_EQ(lines[c.line].back(), ',');
    }
}

// The batch writes the inputs through the drivers' writers, which stop where
// the Fit menu stops: K2D without its network's weights.
TEST(Analyze, AMissingDataFileGivesTheDriversMessage) {
    ProgramFolder app;
    fs::remove(app.dir.path() / "weights.dat");
    const CliRun run = Analyze(app.dir.str(), {"--method", "k2d", app.spectrum("cona.ELP")});
    EXPECT_EQ(run.status, 1);
    const auto rows = RowsByMethod(run.out);
    ASSERT_TRUE(rows.count("k2d")) << run.out;
    EXPECT_EQ(rows.at("k2d")[11],
              "Neural Network file (weights.dat) is absent in the " + app.dir.str() + " directory");
}

TEST(Analyze, FittedSpectraAreWrittenAsElpFilesTheWorkbenchLoads) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const std::string fitted = app.dir.str() + "/fitted";
    const CliRun run =
        Analyze(app.dir.str(), {"--method", "lsq,tornal3", "--fitted", fitted, spectrum});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* m : {"lsq-fasman", "lsq-yang", "tornal3"}) {
        const std::string path = fitted + "/cona_" + m + ".ELP";
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_TRUE(app.load(path)) << m;
    }
}

// The spectrum loaded last, by wavelength.
std::map<int, double> LoadedValues(ProgramFolder& app, const std::string& path) {
    EXPECT_TRUE(app.load(path)) << path;
    const auto& grid = app.last().perNanometre;
    std::map<int, double> values;
    for (std::size_t i = 0; i < grid.wavelengths.size(); ++i)
        values[grid.wavelengths[i]] = grid.values[i];
    return values;
}

TEST(Analyze, ContinAndVarselecRateTheSpectrumTheyRebuild) {
    ProgramFolder app(ContinAndVarselec::Real);
    // Concanavalin A is one of the reference proteins, which CONTIN reproduces
    // exactly; read with a concentration 15 % too high it is none of them.
    std::istringstream cona(ReadFile(Fixture("cona.ELP")));
    std::string elp, line;
    for (int n = 0; std::getline(cona, line); ++n) {
        if (n >= 3 && !line.empty()) {
            std::istringstream fields(line);
            int wl = 0;
            double value = 0;
            fields >> wl >> value;
            line = std::to_string(wl) + " " + std::to_string(value / 1.15);
        }
        elp += line + "\n";
    }
    const std::string spectrum = app.dir.str() + "/cona.ELP";
    app.dir.write("cona.ELP", elp);
    const std::string fitted = app.dir.str() + "/fitted";
    const CliRun run =
        Analyze(app.dir.str(), {"--method", "contin,varselec", "--fitted", fitted, spectrum});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto rows = RowsByMethod(run.out);
    const auto measured = LoadedValues(app, spectrum);
    for (const char* m : {"contin", "varselec"}) {
        SCOPED_TRACE(m);
        ASSERT_TRUE(rows.count(m)) << run.out;
        ASSERT_FALSE(rows.at(m)[10].empty()) << run.out;
        const double nrmsd = std::stod(rows.at(m)[10]);
        EXPECT_GT(nrmsd, 0);
        EXPECT_LT(nrmsd, 0.5);
        // The same figure from the written ELP against the measured spectrum: the
        // rebuilt spectrum is in the measured one's unit and on its wavelengths.
        const auto rebuilt = LoadedValues(app, fitted + "/cona_" + m + ".ELP");
        double deviation = 0, norm = 0;
        for (const auto& [wl, value] : rebuilt) {
            ASSERT_TRUE(measured.count(wl)) << wl;
            deviation += std::pow(measured.at(wl) - value, 2);
            norm += std::pow(measured.at(wl), 2);
        }
        EXPECT_NEAR(std::sqrt(deviation / norm), nrmsd, 0.002);
    }
}

TEST(FitQuality, NrmsdOfTheLastComparisonBlock) {
    // Two blocks: the second (the final result) counts.
    const FittedSpectrum f = ReadCalcCdOut(
        "    WL(nm)   Expt_CD   Calc_CD\n    240.00      1.00      9.00\n"
        "    WL(nm)   Expt_CD   Calc_CD\n    240.00      3.00      3.00\n"
        "    239.00     -4.00     -1.00\n");
    ASSERT_EQ(f.wavelengths, (std::vector<int>{240, 239}));
    EXPECT_DOUBLE_EQ(Nrmsd(f), 3.0 / 5.0);  // sqrt(0 + 9) / sqrt(9 + 16)
    EXPECT_TRUE(std::isnan(Nrmsd(FittedSpectrum{{200}, {0}, {1}})));
    EXPECT_TRUE(ReadCalcCdOut("no comparison\n").empty());
}

TEST(FitQuality, ContinsFitIsReadFromItsReportsLastBlock) {
    // Four-number lines elsewhere in the report are not the fit.
    const std::string report =
        " ++  CHOSEN SOLUTION  \n    1.0 2.0 3.0 4.0\n\n"
        " Fit of the chosen solution (mean residue ellipticity)\n"
        "    WL(nm)      SAMPLE      FITTED  DIFFERENCE\n"
        "       240      -100.0       -90.0       -10.0\n"
        "       239      -200.0      -210.0        10.0\n";
    const FittedSpectrum f = ReadContinFit(report);
    ASSERT_EQ(f.wavelengths, (std::vector<int>{240, 239}));
    EXPECT_EQ(f.measured, (std::vector<double>{-100, -200}));
    EXPECT_EQ(f.fitted, (std::vector<double>{-90, -210}));
    EXPECT_TRUE(ReadContinFit(report.substr(0, report.find(" Fit of"))).empty());
}

// The best estimate's row: its uncertainties in the trailing columns (blank for
// the other methods), the methods it weighs run without rows of their own, a
// sample that is a reference protein named, and a missing reference file
// named in the note.
TEST(Analyze, BestRowStatesItsUncertaintiesAndNamesTheReferenceItIs) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const CliRun run = Analyze(app.dir.str(), {"--method", "lsq,best", spectrum});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto lines = Split(WithoutComments(run.out), '\n');
    EXPECT_EQ(lines[0], cli::AnalyzeCsvHeader);
    EXPECT_TRUE(lines[0].ends_with(",note,helix_sd,sheet_sd,turn_sd,other_sd"));
    ASSERT_EQ(lines.size(), 1 + 5 + 1 + 1u) << run.out;  // lsq's five rows and best's
    for (std::size_t sd = 12; sd <= 15; ++sd) EXPECT_EQ(QuotedFields(lines[4])[sd], "");
    const auto best = QuotedFields(lines[6]);
    ASSERT_EQ(best[3], "best");
    ASSERT_EQ(best.size(), 16u) << lines.back();
    for (std::size_t sd = 12; sd <= 15; ++sd) EXPECT_GT(std::stod(best[sd]), 0.02) << sd;
    EXPECT_TRUE(best[7].empty());  // no polyproline class
    EXPECT_NEAR(std::stod(best[9]), 1.0, 0.01);
    EXPECT_FALSE(best[10].empty());
    EXPECT_NE(run.out.find("this spectrum is reference protein Concanavalin A; its own structure "
                           "is helix 0.04, sheet 0.46"),
              std::string::npos)
        << run.out;

    fs::remove(app.dir.path() / "ssdata.ks");
    const CliRun without = Analyze(app.dir.str(), {"--method", "best", spectrum});
    EXPECT_EQ(without.status, 1);
    EXPECT_NE(QuotedFields(Split(WithoutComments(without.out), '\n')[1])[11].find("ssdata.ks"),
              std::string::npos)
        << without.out;
}

// A row as the best-estimate window shows it: polyproline II counted as other,
// the flags worded from the method's own classes, and a spectrum rebuilt in
// mean residue ellipticity brought onto the sample's delta-epsilon.
TEST(BestEstimateWindowRow, FoldsPolyprolineFlagsAndRescales) {
    cli::MethodResult r;
    r.method = "tornal2";
    r.helix = 0.5;
    r.sheet = -0.05;
    r.turn = 0.15;
    r.pp2 = 0.1;
    r.other = 0.3;
    r.nrmsd = 0.04;
    r.fitted = {{210, 200}, {-3300 * 2.0, 3300 * 1.0}, {-3300 * 1.9, 3300 * 1.2}};
    const estimate::SampleSpectrum sample{{200, 210, 220}, {1.0, -2.0, -3.0}};
    const estimate::MethodRow row = cli::AsMethodRow(r, sample);
    EXPECT_EQ(row.method, "tornal2");
    EXPECT_NEAR(*row.fractions[estimate::Other], 0.4, 1e-12);
    EXPECT_NEAR(*row.total(), 1.0, 1e-12);
    ASSERT_EQ(row.flags.size(), 1u);
    EXPECT_EQ(row.flags[0].rfind("sheet is below zero (-0.05)", 0), 0u) << row.flags[0];
    EXPECT_EQ(row.nrmsd, 0.04);
    ASSERT_EQ(row.rebuilt.fitted.size(), 2u);
    EXPECT_NEAR(row.rebuilt.measured[0], -2.0, 1e-12);
    EXPECT_NEAR(row.rebuilt.fitted[0], -1.9, 1e-12);
    EXPECT_NEAR(row.rebuilt.fitted[1], 1.2, 1e-12);

    cli::MethodResult none;
    none.method = "k2d";
    none.note = "K2D is absent";
    const estimate::MethodRow empty = cli::AsMethodRow(none, sample);
    EXPECT_TRUE(empty.flags.empty());
    EXPECT_FALSE(empty.total());
    EXPECT_TRUE(empty.rebuilt.empty());
    EXPECT_EQ(empty.note, "K2D is absent");
}

TEST(Analyze, RefusesMistakenCommands) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--method", "lsq,nothing", "a.ELP"}, "unknown method \"nothing\""},
        {{"--method", "helix222", "a.ELP"}, "--residues"},
        {{"--jobs", "0", "a.ELP"}, "--jobs needs"},
        {{"--method", "lsq"}, "no FILE"},
        {{"--method", "", "a.ELP"}, "--method needs method names"},
        {{"--method", "lsq,", "a.ELP"}, "--method needs method names"},
        {{"--method", "lsq", "-x", "a.ELP"}, "unknown option -x"},
        {{"--method", "lsq", "--", "--"}, "--: cannot be opened"},
    };
    for (const auto& c : cases) {
        const CliRun run = Analyze(".", c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// --out that reaches a file the command reads (a FILE by its name or through a
// link, any FILE under --average, a baseline) is refused before anything is
// opened: the input keeps every byte.
TEST(Analyze, OutIsNeverAnInputFile) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const std::string before = ReadFile(spectrum);
    const fs::path symlink = app.dir.path() / "symlink.csv";
    const fs::path hardlink = app.dir.path() / "hardlink.csv";
    fs::create_symlink(spectrum, symlink);
    fs::create_hard_link(spectrum, hardlink);
    const std::string other = app.dir.str() + "/other.csv";
    fs::copy_file(spectrum, other);
    const struct {
        std::string out;
        std::vector<std::string> inputs;
    } cases[] = {
        {spectrum, {spectrum}},
        {symlink.string(), {spectrum}},
        {hardlink.string(), {spectrum}},
        {other, {"--average", spectrum, other}},
        {other, {"--baseline", other, spectrum}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out + " " + c.inputs.front());
        std::vector<std::string> args = {"--method", "lsq", "--out", c.out};
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const std::string read = ReadFile(c.out);
        const CliRun run = Analyze(app.dir.str(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("is the input FILE"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(c.out), read);
        EXPECT_EQ(ReadFile(spectrum), before);
    }
}

// --fitted DIR: two files of one name from two folders keep both results; an
// input FILE or a file Ellipton did not write under a result's name is left as
// it is, and said so.
TEST(Analyze, FittedSpectraNeverReplaceEachOtherOrTheUsersFiles) {
    ProgramFolder app;
    const fs::path one = app.dir.path() / "one", two = app.dir.path() / "two";
    const fs::path fitted = app.dir.path() / "fitted";
    fs::create_directories(one);
    fs::create_directories(two);
    fs::create_directories(fitted);
    fs::copy_file(Fixture("cona.ELP"), one / "a.ELP");
    // Another spectrum of the same name: concanavalin A at 80 %.
    std::string other;
    {
        std::istringstream in(ReadFile(Fixture("cona.ELP")));
        std::string line;
        for (int i = 0; std::getline(in, line); ++i) {
            double wl = 0, v = 0;
            std::istringstream f(line);
            other += i >= 3 && f >> wl >> v ? std::to_string(static_cast<int>(wl)) + " " +
                                                  std::to_string(v * 0.8) + "\n"
                                            : line + "\n";
        }
    }
    app.dir.write("two/a.ELP", other);
    CliRun run = Analyze(app.dir.str(), {"--method", "lsq", "--fitted", fitted.string(),
                                         (one / "a.ELP").string(), (two / "a.ELP").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string first = ReadFile((fitted / "a_lsq-chen.ELP").string());
    const std::string second = ReadFile((fitted / "a-2_lsq-chen.ELP").string());
    EXPECT_NE(first, second);
    EXPECT_TRUE(app.load((fitted / "a-2_lsq-chen.ELP").string()));

    // An earlier run's result is replaced; the user's file and an input are not.
    const std::string mine = "my own notes\n";
    app.dir.write("fitted/a_lsq-fasman.ELP", mine);
    fs::remove(fitted / "a_lsq-yang.ELP");
    fs::copy_file(Fixture("cona.ELP"), fitted / "a_lsq-yang.ELP");
    const std::string input = ReadFile((fitted / "a_lsq-yang.ELP").string());
    run = Analyze(app.dir.str(), {"--method", "lsq", "--fitted", fitted.string(),
                                  (one / "a.ELP").string(), (fitted / "a_lsq-yang.ELP").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadFile((fitted / "a_lsq-fasman.ELP").string()), mine);
    EXPECT_EQ(ReadFile((fitted / "a_lsq-yang.ELP").string()), input);
    EXPECT_NE(run.err.find("a_lsq-fasman.ELP: exists and was not written by Ellipton"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("a_lsq-yang.ELP: is an input FILE"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile((fitted / "a_lsq-chen.ELP").string()), first);
}

// "--" ends the options: a file named like an option is analysed, not obeyed.
TEST(Analyze, FilesAfterTheEndOfOptionsAreFiles) {
    ProgramFolder app;
    app.dir.write("-h", "not a spectrum\n");
    const fs::path cwd = fs::current_path();
    fs::current_path(app.dir.path());
    std::ostringstream out, err;
    const int status = cli::RunCommandLine({"analyze", "--method", "lsq", "--", "-h"}, out, err);
    fs::current_path(cwd);
    EXPECT_NE(status, 2) << err.str();
    EXPECT_EQ(out.str().rfind(cli::AnalyzeCsvHeader, 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\n-h,"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Usage"), std::string::npos) << out.str();
}

// Spectra with too few wavelengths for a method get its note and no number:
// one point, or a straight line of two, never yield fractions or an NRMSD.
TEST(Analyze, TooFewWavelengthsGiveTheNoteAndNoNumbers) {
    ProgramFolder app;
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"one.ELP", "one point\n 1\nMRE\n222 -10000\n"},
        {"two.ELP", "two points\n 2\nMRE\n222 -10000\n223 -9000\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = app.dir.write(f.name, f.text);
        const CliRun run = Analyze(app.dir.str(), {"--method", "lsq,tornal3,tornal2,k2d", path});
        EXPECT_EQ(run.status, 1) << run.err;
        const auto rows = RowsByMethod(run.out);
        ASSERT_EQ(rows.size(), 5u + 3u) << run.out;
        for (const auto& [method, row] : rows) {
            SCOPED_TRACE(method);
            for (std::size_t c = 4; c <= 10; ++c) EXPECT_EQ(row[c], "") << c;
            EXPECT_NE(row[11].find("the spectrum does not reach"), std::string::npos) << row[11];
        }
    }
}

// The run folders of the batch, under TMPDIR.
std::vector<std::string> RunFoldersIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("ellipton-run-", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ellipton-cli itself, stopped by SIGTERM or Ctrl-C while a program runs,
// removes its run folder; on start it removes those of processes that no
// longer exist, and leaves those of live ones.
TEST(Analyze, InterruptionAndDeadProcessesLeaveNoRunFolder) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testing::TempDir app, tmp;
        fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / "ellipton-cli", app.path() / "ellipton-cli");
        fs::copy_file(fs::path(ELLIPTON_PROGRAM_DIR) / "DATA.CD", app.path() / "DATA.CD");
        const std::string stall =
            app.write("tornal3_mod", "#!/bin/sh\ntouch started\nexec sleep 10\n");
        fs::permissions(stall, fs::perms::owner_all, fs::perm_options::add);
        fs::copy_file(Fixture("cona.ELP"), app.path() / "cona.ELP");

        const pid_t dead = fork();
        if (dead == 0) _exit(0);
        waitpid(dead, nullptr, 0);
        const std::string abandoned = "ellipton-run-" + std::to_string(dead) + "-aaaaaa";
        const std::string live = "ellipton-run-" + std::to_string(getpid()) + "-bbbbbb";
        fs::create_directories(tmp.path() / abandoned / "inside");
        fs::create_directories(tmp.path() / live);

        const std::string cli = (app.path() / "ellipton-cli").string();
        const std::string input = (app.path() / "cona.ELP").string();
        std::vector<char*> argv;
        std::vector<std::string> args = {cli, "analyze", "--method", "tornal3", input};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", tmp.str().c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(cli.c_str(), argv.data());
            _exit(127);
        }
        // Waits until the program runs in its folder.
        bool started = false;
        for (int i = 0; i < 3000 && !started; ++i) {
            for (const std::string& name : RunFoldersIn(tmp.path()))
                started = started || fs::exists(tmp.path() / name / "started");
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(started);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(RunFoldersIn(tmp.path()), std::vector<std::string>{live});
    }
}

// --- --reference-set --------------------------------------------------------

// A shipped table of the program folder, as text.
std::string ShippedTable(const char* name) {
    return ReadFile(std::string(ELLIPTON_PROGRAM_DIR) + "/" + name);
}

// The rows by method with every field, the '#' lines left out.
std::map<std::string, std::vector<std::string>> FullRows(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> rows;
    const auto lines = Split(WithoutComments(csv), '\n');
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) rows[QuotedFields(lines[i])[3]] = QuotedFields(lines[i]);
    return rows;
}

std::vector<std::string> CommentLines(const std::string& csv) {
    std::vector<std::string> lines;
    for (const std::string& line : Split(csv, '\n'))
        if (line.starts_with('#')) lines.push_back(line);
    return lines;
}

// The shipped 50 proteins given as the user's own two tables are the default
// set: every method, the best estimate included, answers with every figure as
// it does without the option, for a reference protein's spectrum and for one
// that is none of them; only the '#' lines say which set it was.
TEST(AnalyzeReferenceSet, TheShippedTablesAsTheUsersOwnGiveTheDefaultsAnswers) {
    ProgramFolder app(ContinAndVarselec::Real);
    testing::TempDir user;
    const std::string spectra = user.write("my_spectra.csv", ShippedTable("sp175_50_spectra.csv"));
    const std::string fractions =
        user.write("my_fractions.csv", ShippedTable("sp175_50_fractions.csv"));
    // Concanavalin A scaled by 0.8 and tilted: no reference protein's spectrum.
    const std::vector<std::string> files = {
        app.spectrum("cona.ELP"),
        app.dir.write("tilted.ELP", ConaAs("tilted", [](double wl, double v) {
                          return std::optional<double>(0.8 * v + 40 * (wl - 200));
                      }))};

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const CliRun shipped = Analyze(app.dir.str(), {"--jobs", "1", "--method", "all", file});
        const CliRun own = Analyze(
            app.dir.str(),
            {"--jobs", "1", "--method", "all", "--reference-set", spectra + ":" + fractions, file});
        ASSERT_EQ(shipped.status, 0) << shipped.err << shipped.out;
        ASSERT_EQ(own.status, 0) << own.err << own.out;
        EXPECT_EQ(CommentLines(own.out).at(0),
                  "# reference set: Your own, 50 proteins (" + spectra + "; " + fractions + ")");
        const auto expected = FullRows(shipped.out), got = FullRows(own.out);
        for (const char* m : {"tornal3", "tornal2", "k2d", "contin", "varselec", "best"}) {
            SCOPED_TRACE(m);
            ASSERT_TRUE(expected.count(m) && got.count(m)) << shipped.out << own.out;
            EXPECT_FALSE(expected.at(m)[4].empty()) << expected.at(m)[11];
            EXPECT_EQ(got.at(m), expected.at(m));
        }
        EXPECT_EQ(WithoutComments(own.out), WithoutComments(shipped.out));
    }
}

// The workbench's "&All methods" with a set of the user's own learns from it
// as analyze does: the summary names the set and gives the rows' values, each
// result copy begins with the set's lines. The tables sit in a folder whose
// name holds the words the summary looks for in the programs' reports.
TEST(AnalyzeReferenceSet, TheWorkbenchsAllMethodsLearnFromTheSetAsAnalyzeDoes) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const std::string tables = "ALPHA FRACTION Fractions: Average solution";
    fs::create_directories(app.dir.path() / tables);
    const std::string spectra =
        app.dir.write(tables + "/membrane_spectra.csv", ShippedTable(refsets::MembraneSpectraFile));
    const std::string fractions = app.dir.write(tables + "/membrane_fractions.csv",
                                                ShippedTable(refsets::MembraneFractionsFile));

    refsets::ReferenceSetSession sets(app.dir.str());
    sets.choose({refsets::SetKind::Own, spectra, fractions});
    const auto summary = AllMethodsSummary(app, spectrum, &sets);
    ASSERT_EQ(summary.size(), 12u);
    EXPECT_EQ(summary[1],
              "# Reference set: Your own, 56 proteins (" + spectra + "; " + fractions + ")");
    for (const char* copy : {".SC3", ".SCM", ".K2D"})
        EXPECT_TRUE(ReadFile(fs::path(spectrum).replace_extension(copy).string())
                        .starts_with(" Reference set: Your own, 56 proteins ("))
            << copy;

    const CliRun run = Analyze(
        app.dir.str(), {"--jobs", "1", "--reference-set", spectra + ":" + fractions, spectrum});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    ExpectTheSummarysValues(summary, 2, run.out);
    // Fit > Best estimate learns from the set too, and names it.
    const estimate::MethodComparison window =
        cli::CompareMethods(app.spectra.analysed(), app.basis, app.dir.str(), &sets.current());
    EXPECT_EQ(window.referenceSet, sets.current().description());
    ASSERT_EQ(window.rows.at(0).method, "best");
    const auto& best = RowsByMethod(run.out).at("best");
    const std::size_t columns[] = {4, 5, 6, 8};  // helix, sheet, turn, other
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(*window.rows[0].fractions.at(c), std::stod(best[columns[c]]), 0.00005 + 1e-9);
    // Not the default set's answers.
    EXPECT_NE(RowsByMethod(run.out).at("tornal3")[4],
              RowsByMethod(Analyze(app.dir.str(), {"--method", "tornal3", spectrum}).out)
                  .at("tornal3")[4]);
}

// soluble is the default and is named; membrane takes the 106 proteins from the
// program folder's tables: the learning methods answer otherwise, the
// least-squares fit as before, and the '#' lines after the header say what each
// method took from the set. Without the tables, the set is refused.
TEST(AnalyzeReferenceSet, TheNamedSetsAreNamedAndOnlyTheLearningMethodsChange) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    const std::vector<std::string> methods = {"--jobs", "1", "--method", "lsq,tornal3,k2d"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = methods;
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(spectrum);
        return Analyze(app.dir.str(), args);
    };

    const CliRun unnamed = with({}), soluble = with({"--reference-set", "soluble"});
    ASSERT_EQ(unnamed.status, 0) << unnamed.err;
    EXPECT_EQ(soluble.out, unnamed.out);
    EXPECT_TRUE(unnamed.out.starts_with(std::string(cli::AnalyzeCsvHeader) +
                                        "\n# reference set: Soluble, 50 proteins (SP175"))
        << unnamed.out;

    const CliRun missing = with({"--reference-set", "membrane"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(testing::Contains(missing.err, "the reference set cannot be used")) << missing.err;
    EXPECT_TRUE(testing::Contains(missing.err, refsets::MembraneSpectraFile)) << missing.err;

    for (const char* table : {refsets::SolubleSpectraFile, refsets::SolubleFractionsFile,
                              refsets::MembraneSpectraFile, refsets::MembraneFractionsFile})
        app.dir.write(table, ShippedTable(table));
    const CliRun membrane = with({"--reference-set", "membrane"});
    ASSERT_EQ(membrane.status, 0) << membrane.err;
    EXPECT_EQ(CommentLines(membrane.out),
              (std::vector<std::string>{
                  "# reference set: Soluble + membrane, 106 proteins (" +
                      std::string(refsets::MembraneSource) + ")",
                  "# tornal3: classes the set does not give (reported as 0): PP2",
                  "# tornal3: the 50 reference proteins whose spectra are closest to each one's"}));
    const auto before = FullRows(unnamed.out), after = FullRows(membrane.out);
    EXPECT_EQ(after.at("lsq-fasman"), before.at("lsq-fasman"));
    for (const char* m : {"tornal3", "k2d"}) {
        SCOPED_TRACE(m);
        ASSERT_FALSE(after.at(m)[4].empty()) << after.at(m)[11];
        EXPECT_NE(after.at(m)[4], before.at(m)[4]);
    }

    // A method that learns nothing gets no '#' line; a row whose file begins
    // with '#' is quoted, so that a reader skipping '#' lines keeps it.
    fs::copy_file(spectrum, app.dir.path() / "spectra" / "#2.ELP");
    const fs::path workingDir = fs::current_path();
    fs::current_path(app.dir.path() / "spectra");
    const CliRun lsq =
        Analyze(app.dir.str(), {"--method", "lsq", "--reference-set", "membrane", "--", "#2.ELP"});
    fs::current_path(workingDir);
    ASSERT_EQ(lsq.status, 0) << lsq.err;
    EXPECT_TRUE(CommentLines(lsq.out).empty()) << lsq.out;
    EXPECT_TRUE(testing::Contains(lsq.out, "\n\"#2.ELP\",1,,lsq-fasman,")) << lsq.out;
}

// A set that cannot be used is refused before anything is written, naming the
// file, the line and the fault; a word that names no set is a mistake in the
// command.
TEST(AnalyzeReferenceSet, ARefusedSetNamesFileLineAndFaultAndWritesNothing) {
    ProgramFolder app;
    const std::string spectrum = app.spectrum("cona.ELP");
    testing::TempDir user;
    const std::string spectra = ShippedTable("sp175_50_spectra.csv");
    const std::string fractions = ShippedTable("sp175_50_fractions.csv");
    const std::string goodSpectra = user.write("spectra.csv", spectra);
    const std::string goodFractions = user.write("fractions.csv", fractions);
    // The table without its n-th line (1 the header).
    auto without = [](const std::string& text, std::size_t n) {
        auto lines = Split(text, '\n');
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(n - 1));
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
        return out;
    };
    std::string badSum = fractions;
    const std::string row = "\"Alkaline Phosphatase\",0.15,";
    badSum.replace(badSum.find(row), row.size(), "\"Alkaline Phosphatase\",0.25,");

    const struct {
        const char* name;
        std::string spectra, fractions;  // one of them bad.csv, the other ""
        const char* refusal;
    } cases[] = {
        {"a row not adding up to 1", "", badSum,
         ", line 3: the fractions of \"Alkaline Phosphatase\" add up to 1.09, not 1 within "
         "0.05"},
        {"a protein without a spectrum", "", fractions + "\"Nobody\",0.3,0.16,0.08,0.06,0.1,0.3\n",
         ", line 52: the protein \"Nobody\" has no spectrum"},
        {"a gap in the wavelengths", without(spectra, 42), "",
         ", line 42: a gap in the wavelengths: 201 nm is followed by 199 nm"},
    };
    const std::string out = user.write("results.csv", "the last results\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = user.write("bad.csv", c.spectra + c.fractions);
        const std::string set = (c.spectra.empty() ? goodSpectra : bad) + ":" +
                                (c.fractions.empty() ? goodFractions : bad);
        const CliRun run = Analyze(
            app.dir.str(), {"--method", "tornal3", "--reference-set", set, "--out", out, spectrum});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(testing::Contains(
            run.err, "ellipton-cli analyze: the reference set cannot be used: " + bad + c.refusal))
            << run.err;
        EXPECT_EQ(ReadFile(out), "the last results\n");
    }

    for (const std::string word : {"solub", "spectra.csv:", ":fractions.csv"}) {
        SCOPED_TRACE(word);
        const CliRun run = Analyze(app.dir.str(), {"--method", "tornal3", "--reference-set", word,
                                                   "--out", out, spectrum});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(testing::Contains(run.err,
                                      "--reference-set: a reference set is soluble, membrane or "
                                      "SPECTRA.csv:FRACTIONS.csv, not \"" +
                                          word + "\""))
            << run.err;
        EXPECT_EQ(ReadFile(out), "the last results\n");
    }
}

}  // namespace
}  // namespace ellipton
