// The Unfolding window on the offscreen platform: a series and a table fitted
// as opened, the parameter table and the note, the controls refitting, and
// the exports of the figure and the CSV.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include "stability/synthetic_curves.h"
#include "support/fakes.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/stability/qt/unfolding_window.h"
#include "workbench/stability/unfolding_report.h"

namespace ellipton {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class UnfoldingWindowTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    UnfoldingWindow window;
    std::string melt() {
        const auto temps = test::Steps(5, 91, 44);
        return dir.write(
            "melt.txt",
            test::JascoSeriesText(test::MeltSeries({}, {57, 320}, temps, 200, 260, 150), temps));
    }
    QString cell(int row, int column) const {
        return window.findChild<QTableWidget*>("parameterTable")->item(row, column)->text();
    }
};

TEST_F(UnfoldingWindowTest, FitsASeriesAtTheHelixBandAndOverARange) {
    ASSERT_EQ(window.openFile(melt()), std::nullopt);
    ASSERT_TRUE(window.fit() && window.fit()->tm);
    EXPECT_NEAR(window.fit()->tm->value, 57, 3 * window.fit()->tm->se);
    EXPECT_EQ(window.fit()->curves.size(), 1u);
    EXPECT_EQ(window.findChild<QSpinBox*>("wavelengthValue")->value(), 222);
    EXPECT_EQ(cell(0, 0), "Tm (°C)");
    EXPECT_NEAR(cell(0, 1).toDouble(), 57, 3 * cell(0, 2).toDouble());
    EXPECT_THAT(window.noteText().toStdString(), HasSubstr("SVD of the series: 2 components"));

    window.findChild<QCheckBox*>("globalRange")->setChecked(true);
    EXPECT_EQ(window.fit()->curves.size(), 16u);  // 215 to 230 nm
    ASSERT_TRUE(window.fit()->tm);
    EXPECT_NEAR(window.fit()->tm->value, 57, 3 * window.fit()->tm->se);
}

TEST_F(UnfoldingWindowTest, TableCurvesOneByOneOrTogetherAndNoTransitionNoTm) {
    test::TrueCurve flat;
    flat.aN = flat.aU = -3;
    flat.bN = flat.bU = 0;
    flat.noise = 0.2;
    test::TrueCurve melting;
    melting.transition = {50, 300};
    melting.noise = 0.2;
    const auto x = test::Steps(5, 95, 46);
    const UnfoldingCurve f = test::MakeCurve(flat, x), m = test::MakeCurve(melting, x);
    std::string text = "Temperature [C],melting,flat\n";
    for (std::size_t j = 0; j < x.size(); ++j)
        text +=
            CompactNumber(x[j]) + "," + CompactNumber(m.y[j]) + "," + CompactNumber(f.y[j]) + "\n";
    ASSERT_EQ(window.openFile(dir.write("two.csv", text)), std::nullopt);
    auto* curve = window.findChild<QComboBox*>("curveChoice");
    ASSERT_EQ(curve->count(), 3);  // each curve, and all together
    EXPECT_TRUE(window.fit()->tm);
    curve->setCurrentIndex(1);
    EXPECT_FALSE(window.fit()->tm);
    EXPECT_EQ(cell(0, 1), "—");
    EXPECT_THAT(window.noteText().toStdString(), HasSubstr("no Tm: no cooperative transition"));
}

TEST_F(UnfoldingWindowTest, ExportsTheFigureAndTheCsv) {
    ASSERT_EQ(window.openFile(melt()), std::nullopt);
    for (const char* name : {"fit.png", "fit.svg", "fit.pdf"}) {
        const std::string path = dir.str() + "/" + name;
        EXPECT_EQ(window.exportFigure(path, 800, 600), std::nullopt) << name;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
    }
    const QImage png(QString::fromStdString(dir.str() + "/fit.png"));
    EXPECT_EQ(png.size(), QSize(800, 600));
    EXPECT_THAT(window.exportFigure(dir.str() + "/fit.bmp").value_or(""), HasSubstr(".png"));

    const std::string csv = dir.str() + "/fit.csv";
    ASSERT_EQ(window.exportCsv(csv), std::nullopt);
    const std::string text = testing::ReadFile(csv);
    EXPECT_THAT(text, StartsWith(std::string(UnfoldingCsvHeader) + "\n"));
    EXPECT_THAT(text, HasSubstr("curve,temperature_c,signal,fit,residual"));
    EXPECT_THAT(text, HasSubstr("native slope"));
}

TEST_F(UnfoldingWindowTest, SaysWhyAFileHoldsNothingToFit) {
    const std::string spectrum = dir.write("one.csv", "Wavelength,CD\n200,1\n201,2\n202,3\n");
    EXPECT_THAT(window.openFile(spectrum).value_or(""), HasSubstr("one spectrum"));
    EXPECT_FALSE(window.fit());
}

}  // namespace
}  // namespace ellipton
