// The best-estimate window on a fixed set of rows: the table in one format with
// the best estimate and its uncertainty first, the highlighted method following
// the table's choice, and copying and exporting what the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <cmath>

#include "support/fakes.h"
#include "workbench/estimate/qt/best_estimate_window.h"
#include "workbench/estimate/qt/fit_plot.h"

namespace ellipton::estimate {
namespace {

FittedSpectrum Rebuilt(double offset) {
    FittedSpectrum f;
    for (int wl = 240; wl >= 190; --wl) {
        f.wavelengths.push_back(wl);
        f.measured.push_back(std::sin(wl / 7.0) * 5);
        f.fitted.push_back(std::sin(wl / 7.0) * 5 + offset);
    }
    return f;
}

MethodComparison Comparison() {
    MethodComparison c;
    for (int wl = 190; wl <= 240; ++wl) {
        c.sample.wavelengths.push_back(wl);
        c.sample.deltaEpsilon.push_back(std::sin(wl / 7.0) * 5);
    }
    c.rows = {
        {"best",
         {0.4712, 0.1234, 0.1, 0.3054},
         Fractions{0.07, 0.074, 0.045, 0.063},
         0.0312,
         Rebuilt(0.2),
         {},
         "The other methods (tornal3 and k2d) disagree with the estimate on sheet"},
        {"tornal3", {0.5, 0.1, 0.1, 0.3}, std::nullopt, 0.05, Rebuilt(0.5), {}, ""},
        {"contin",
         {0.62, -0.07, std::nullopt, 0.45},
         std::nullopt,
         0.02,
         Rebuilt(-0.3),
         {"sheet is below zero (-0.07), which no protein can have"},
         ""},
        {"k2d", {}, std::nullopt, std::nullopt, {}, {}, "K2D is absent"},
    };
    c.referenceSet = "Soluble + membrane, 106 proteins (SP175 and SMP180)";
    return c;
}

TEST(BestEstimateWindow, ShowsEveryMethodInOneFormatWithTheBestFirst) {
    BestEstimateWindow window("lysozyme.ELP", Comparison());
    EXPECT_EQ(window.windowTitle(), "Best estimate - lysozyme.ELP");
    EXPECT_EQ(window.headline(), QString::fromUtf8("Best estimate: helix 0.47 \u00b1 0.07, sheet "
                                                   "0.12 \u00b1 0.07, turn 0.10 \u00b1 0.05, other "
                                                   "0.31 \u00b1 0.06"));
    const QTableWidget& table = window.table();
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.item(0, 1)->text(), QString::fromUtf8("0.47 \u00b1 0.07"));
    EXPECT_EQ(table.item(1, 1)->text(), "0.50");
    EXPECT_EQ(table.item(2, 3)->text(), "-");
    EXPECT_EQ(table.item(2, 6)->text(), "0.020");
    EXPECT_EQ(table.item(2, 7)->text(), "sheet is below zero (-0.07), which no protein can have");
    EXPECT_EQ(table.item(3, 7)->text(), "K2D is absent");
    EXPECT_TRUE(window.findChild<QLabel*>("warnings")->text().contains("disagree"));
    EXPECT_EQ(window.findChild<QLabel*>("referenceSet")->text(),
              "Reference set: Soluble + membrane, 106 proteins (SP175 and SMP180)");
}

TEST(BestEstimateWindow, NoBestEstimateIsSaidInTheHeadline) {
    MethodComparison c = Comparison();
    c.rows.front() = {"best", {}, std::nullopt, std::nullopt, {}, {}, "ssdata.ks cannot be read"};
    BestEstimateWindow window("s", c);
    EXPECT_EQ(window.headline(), "No best estimate for this spectrum.");
    EXPECT_TRUE(window.findChild<QLabel*>("warnings")->text().contains("ssdata.ks"));
}

TEST(BestEstimateWindow, TheTablesChoiceIsTheHighlightedMethod) {
    BestEstimateWindow window("s", Comparison());
    window.resize(900, 760);
    EXPECT_EQ(window.plot().highlighted(), 0);
    window.highlight(2);
    EXPECT_EQ(window.plot().highlighted(), 2);
    ASSERT_EQ(window.plot().panels().size(), 2u);
    EXPECT_EQ(window.plot().panels()[0].content.curves.back().label, "contin rebuilt");
    // k2d rebuilt nothing: no residuals, and the plot still draws.
    window.highlight(3);
    EXPECT_EQ(window.plot().panels().size(), 1u);
    const QImage shot = const_cast<FitPlot&>(window.plot()).grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) dark += QColor(shot.pixel(x, y)).lightness() < 80;
    EXPECT_GT(dark, 50);
}

TEST(BestEstimateWindow, CopiesAndExportsWhatItShows) {
    BestEstimateWindow window("s", Comparison());
    window.copyAsText();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              TableText(Comparison().rows, Comparison().referenceSet));

    testing::TempDir dir;
    const std::string csv = dir.str() + "/table.csv";
    EXPECT_FALSE(window.exportCsv(csv));
    EXPECT_EQ(testing::ReadFile(csv), TableCsv(Comparison().rows, Comparison().referenceSet));

    const std::string png = dir.str() + "/fit.png";
    EXPECT_FALSE(window.exportFigure(png));
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(),
              QSize(FitFigureStyle().widthPx(), FitFigureStyle().heightPx()));
    EXPECT_FALSE(window.exportFigure(dir.str() + "/fit.svg"));
    EXPECT_NE(testing::ReadFile(dir.str() + "/fit.svg").find("Residual"), std::string::npos);

    const auto refused = window.exportCsv(dir.str() + "/no/such/folder/t.csv");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("could not be written"), std::string::npos);
    const auto wrongType = window.exportFigure(dir.str() + "/fit.bmp");
    ASSERT_TRUE(wrongType);
    EXPECT_NE(wrongType->find("PNG, SVG or PDF"), std::string::npos);
}

}  // namespace
}  // namespace ellipton::estimate
