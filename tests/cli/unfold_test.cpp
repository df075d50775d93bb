// ellipton-cli unfold, run in-process: the CSV rows of series, tables and
// curves without a transition, the refusals and the usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "stability/synthetic_curves.h"
#include "support/cli_run.h"
#include "support/fakes.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"
#include "workbench/stability/unfolding_report.h"

namespace ellipton {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::Cli;
using testing::CliRun;

// The rows of the CSV, each split into its fields (no field here is quoted
// with a comma inside, except the notes, which come last).
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : SplitLines(csv)) {
        std::vector<std::string> fields;
        for (std::string_view f : SplitFields(line, Separator::Comma)) fields.emplace_back(f);
        rows.push_back(fields);
    }
    return rows;
}

double Field(const std::vector<std::string>& row, int column) {
    return ParseNumber(row.at(static_cast<std::size_t>(column))).value_or(NotKnown);
}

enum Column {
    kFile,
    kCurve,
    kModel,
    kNm,
    kTm,
    kTmSe,
    kDh,
    kDhSe,
    kCm,
    kCmSe,
    kM,
    kMSe,
    kDg,
    kDgSe,
    kRmsd,
    kNote
};

class Unfold : public ::testing::Test {
  protected:
    testing::TempDir dir;
    const std::vector<double> temps = test::Steps(5, 91, 44);
    std::string melt() {
        const auto series = test::MeltSeries({}, {57, 320}, temps, 200, 260, 150);
        return dir.write("melt.txt", test::JascoSeriesText(series, temps));
    }
};

TEST_F(Unfold, SeriesGivesOneRowAtItsWavelengthOrOverItsRange) {
    const std::string file = melt();
    for (const auto& [args, curve, nm] :
         {std::tuple<std::vector<std::string>, std::string, std::string>{{}, "222 nm", "222"},
          {{"--wavelength", "215"}, "215 nm", "215"},
          {{"--range", "210-230"}, "210-230 nm", "210-230"}}) {
        std::vector<std::string> call = {"unfold"};
        call.insert(call.end(), args.begin(), args.end());
        call.push_back(file);
        const CliRun r = Cli(call);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = Rows(r.out);
        ASSERT_EQ(rows.size(), 2u) << r.out;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), UnfoldingCsvHeader);
        const auto& row = rows[1];
        ASSERT_EQ(row.size(), 16u) << r.out;
        EXPECT_EQ(row[kFile], file);
        EXPECT_EQ(row[kCurve], curve);
        EXPECT_EQ(row[kModel], "thermal");
        EXPECT_EQ(row[kNm], nm);
        EXPECT_NEAR(Field(row, kTm), 57, 3 * Field(row, kTmSe)) << r.out;
        EXPECT_NEAR(Field(row, kDh), 320, 3 * Field(row, kDhSe)) << r.out;
        for (int blank : {kCm, kCmSe, kM, kMSe, kDg, kDgSe}) EXPECT_EQ(row[blank], "") << blank;
        EXPECT_EQ(row[kNote], "");
    }
}

TEST_F(Unfold, TableGivesARowPerCurveAndATitrationItsStability) {
    // Two samples of a urea titration at 20 °C (stated in a comment).
    test::TrueCurve truth;
    truth.model.kind = Denaturation::Chemical;
    truth.model.temperatureC = 20;
    truth.transition = {3.5, 6};
    truth.noise = 0.1;
    const auto x = test::Steps(0, 8, 33);
    const UnfoldingCurve a = test::MakeCurve(truth, x);
    truth.seed = 2;
    const UnfoldingCurve b = test::MakeCurve(truth, x);
    std::string text = "#Temperature: 20\nUrea [M];WT 1;WT 2;\n";
    for (std::size_t j = 0; j < x.size(); ++j)
        text +=
            CompactNumber(x[j]) + ";" + CompactNumber(a.y[j]) + ";" + CompactNumber(b.y[j]) + ";\n";
    const CliRun r = Cli({"unfold", dir.write("urea.csv", text)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    EXPECT_EQ(rows[1][kCurve], "WT 1");
    EXPECT_EQ(rows[2][kCurve], "WT 2");
    for (const auto& row : {rows[1], rows[2]}) {
        EXPECT_EQ(row[kModel], "chemical");
        EXPECT_EQ(row[kTm], "");
        EXPECT_NEAR(Field(row, kCm), 3.5, 3 * Field(row, kCmSe));
        EXPECT_NEAR(Field(row, kM), 6, 3 * Field(row, kMSe));
        EXPECT_NEAR(Field(row, kDg), 21, 3 * Field(row, kDgSe));
    }
    // Without the temperature, Cm alone, and the note says why.
    const std::string unstated = text.substr(text.find('\n') + 1);
    const CliRun r2 = Cli({"unfold", dir.write("urea2.csv", unstated)});
    const auto row = Rows(r2.out).at(1);
    EXPECT_NE(row[kCm], "");
    EXPECT_EQ(row[kM], "");
    EXPECT_EQ(row[kDg], "");
    EXPECT_THAT(row[kNote], HasSubstr("temperature is not stated"));
    // --temperature-c gives it.
    const auto given = Rows(Cli({"unfold", "--temperature-c", "20", dir.str() + "/urea2.csv"}).out);
    EXPECT_NE(given.at(1)[kDg], "");
}

TEST_F(Unfold, NoTransitionNoTm) {
    // A flat melt and a ramp stopped before its midpoint, as a two-column table.
    test::TrueCurve flat;
    flat.aN = flat.aU = -3;
    flat.bN = flat.bU = 0;
    flat.noise = 0.2;
    flat.transition = {50, 300};
    test::TrueCurve cut;
    cut.transition = {80, 400};
    cut.noise = 0.2;
    const auto x = test::Steps(5, 60, 34);
    const UnfoldingCurve f = test::MakeCurve(flat, x), c = test::MakeCurve(cut, x);
    std::string text = "Temperature (C)\tflat\tcut\r\n";
    for (std::size_t j = 0; j < x.size(); ++j)
        text += CompactNumber(x[j]) + "\t" + CompactNumber(f.y[j]) + "\t" + CompactNumber(c.y[j]) +
                "\r\n";
    const CliRun r = Cli({"unfold", dir.write("none.txt", text)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : {rows[1], rows[2]}) {
        EXPECT_EQ(row[kTm], "") << row[kCurve];
        EXPECT_EQ(row[kDh], "") << row[kCurve];
        EXPECT_THAT(row.back(), HasSubstr("no Tm")) << row[kCurve];
        EXPECT_NE(row[kRmsd], "");
    }
}

TEST_F(Unfold, RefusesFilesAndCommandsItCannotRun) {
    const std::string spectrum = dir.write("one.csv", "Wavelength,CD\n200,1\n201,2\n202,3\n");
    const std::string shortCurve = dir.write("short.csv", "Temperature,a\n5,1\n10,2\n");
    const CliRun r = Cli({"unfold", spectrum, shortCurve, dir.str() + "/missing.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(spectrum + ": the file holds one spectrum"));
    EXPECT_THAT(r.err, HasSubstr("missing.txt: cannot be opened"));
    // A curve too short to fit is a row whose note says so.
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[1].back(), HasSubstr("needs at least 8"));

    const std::string file = melt();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"unfold", "--model", "both", file},
          {"unfold", "--wavelength", "222", "--range", "210-230", file},
          {"unfold", "--range", "230-210", file},
          {"unfold", "--dcp", "x", file},
          {"unfold"}}) {
        const CliRun u = Cli(args);
        EXPECT_EQ(u.status, 2) << args[1];
        EXPECT_THAT(u.err, StartsWith("ellipton-cli unfold: "));
    }
    const CliRun wrongModel = Cli({"unfold", "--model", "chemical", file});
    EXPECT_EQ(wrongModel.status, 1);
    EXPECT_THAT(wrongModel.err, HasSubstr("temperature ramp, not the model chosen"));
    const CliRun outside = Cli({"unfold", "--wavelength", "190", file});
    EXPECT_THAT(outside.err, HasSubstr("covers 200 to 260 nm"));
}

TEST_F(Unfold, WritesTheCsvToAFileWhenAsked) {
    const std::string out = dir.str() + "/fits.csv";
    const CliRun r = Cli({"unfold", "--out", out, melt()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(testing::ReadFile(out), StartsWith(std::string(UnfoldingCsvHeader) + "\n"));
}

}  // namespace
}  // namespace ellipton
