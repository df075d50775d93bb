// The figure written as SVG, PDF and PNG files: their size, their texts kept
// as text in the vector files, a light picture, and the reason when a file
// cannot be written.
#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "workbench/figure/qt/figure_painter.h"

namespace ellipton::figure {
namespace {

FigureContent TwoSpectra() {
    FigureContent c;
    for (int k = 0; k < 2; ++k) {
        FigureCurve curve;
        curve.label = k == 0 ? "Myoglobin" : "Concanavalin A";
        curve.colour = k == 0 ? Rgb(255, 0, 0) : Rgb(0, 105, 195);
        for (int wl = 180; wl <= 260; ++wl) {
            curve.x.push_back(wl);
            curve.y.push_back((k ? 10 : 30) * std::sin((wl - 180) / 12.0) - 5);
        }
        c.curves.push_back(curve);
    }
    return c;
}

// Runs a poppler tool; its standard output, or nothing when it is not installed.
std::optional<QString> Tool(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FigureFile, SvgKeepsItsTextsAsTextAtTheFigureSize) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("fig.svg").toStdString();
    ASSERT_FALSE(WriteFigureFile(path, TwoSpectra(), StyleForWidth(SingleColumnCm, 300)));
    const QString svg = QString::fromUtf8(Contents(QString::fromStdString(path)));
    EXPECT_TRUE(svg.contains("Wavelength (nm)"));
    EXPECT_TRUE(svg.contains("Concanavalin A"));
    EXPECT_TRUE(svg.contains("MRW"));
    EXPECT_FALSE(svg.contains("<image"));  // no bitmap inside
    EXPECT_TRUE(svg.contains("width=\"85") || svg.contains("width=\"86")) << "85 mm wide";
}

TEST(FigureFile, PdfIsOnePageOfTheFigureSize) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("fig.pdf").toStdString();
    ASSERT_FALSE(WriteFigureFile(path, TwoSpectra(), StyleForWidth(DoubleColumnCm, 600)));
    const QByteArray pdf = Contents(QString::fromStdString(path));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // 17.5 cm = 496.06 pt
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 496")) << "whole points, as PDF pages are";
    if (const auto text = Tool("pdftotext", {QString::fromStdString(path), "-"})) {
        EXPECT_TRUE(text->contains("Wavelength (nm)")) << text->toStdString();
        EXPECT_TRUE(text->contains("Myoglobin"));
    }
}

TEST(FigureFile, PngHasTheColumnsPixelsOnALightBackground) {
    QTemporaryDir dir;
    for (int dpi : {300, 600}) {
        const QString path = dir.filePath(QString("fig%1.png").arg(dpi));
        const FigureStyle style = StyleForWidth(SingleColumnCm, dpi);
        ASSERT_FALSE(WriteFigureFile(path.toStdString(), TwoSpectra(), style));
        const QImage image(path);
        EXPECT_EQ(image.width(), style.widthPx());
        EXPECT_EQ(image.height(), style.heightPx());
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, dpi, 0.5);
        EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
        // Some of the first curve's red is drawn.
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        EXPECT_GT(red, dpi);
        // The frame's top side is as heavy on paper at either resolution:
        // 0.6 pt, about 2.5 pixels at 300 dpi and 5 at 600 (the thinnest dark
        // run down a few columns, some of which meet a tick).
        int width = image.height();
        for (int x = image.width() / 2; x < image.width() / 2 + 40; ++x) {
            int y = 0;
            while (y < image.height() && QColor(image.pixel(x, y)).lightness() > 100) ++y;
            int run = 0;
            while (y + run < image.height() && QColor(image.pixel(x, y + run)).lightness() <= 100)
                ++run;
            width = std::min(width, run);
        }
        EXPECT_NEAR(width, 0.6 / 72 * dpi, 1.5) << dpi << " dpi";
    }
}

TEST(FigureFile, StackedPanelsMakeOneFigureOfTheStylesSize) {
    QTemporaryDir dir;
    const FigureStyle style = StyleForWidth(SingleColumnCm, 300);
    const std::vector<FigurePanel> panels = {{TwoSpectra(), 2}, {TwoSpectra(), 1}};
    const QString png = dir.filePath("stacked.png");
    ASSERT_FALSE(WriteFigureFile(png.toStdString(), panels, style));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(style.widthPx(), style.heightPx()));
    // Red in both panels: the lower third holds its own curves.
    auto redIn = [&](int top, int bottom) {
        int red = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return red;
    };
    EXPECT_GT(redIn(0, image.height() * 2 / 3), 100);
    EXPECT_GT(redIn(image.height() * 2 / 3, image.height()), 100);
    const QString pdf = dir.filePath("stacked.pdf");
    EXPECT_FALSE(WriteFigureFile(pdf.toStdString(), panels, style));
    EXPECT_TRUE(Contents(pdf).startsWith("%PDF"));
    EXPECT_TRUE(
        WriteFigureFile(dir.filePath("none.svg").toStdString(), std::vector<FigurePanel>{}, style));
}

TEST(FigureFile, WhatCannotBeWrittenIsSaidInWords) {
    const FigureStyle style = StyleForWidth(SingleColumnCm, 300);
    EXPECT_NE(WriteFigureFile("/nonexistent-folder/fig.png", TwoSpectra(), style), std::nullopt);
    const auto wrongType = WriteFigureFile("/tmp/fig.bmp", TwoSpectra(), style);
    ASSERT_TRUE(wrongType);
    EXPECT_NE(wrongType->find("PNG, SVG or PDF"), std::string::npos);
    const auto empty = WriteFigureFile("/tmp/fig.png", FigureContent{}, style);
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->find("nothing to draw"), std::string::npos);
}

}  // namespace
}  // namespace ellipton::figure
