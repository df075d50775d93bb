// The plot on the real image canvas (the cursor leaves no trace, hide and show
// give the same picture back, the bitmap reads back) and the Qt printer writing
// PDF pages (the vector page's titles, the half-size quarter, text pages).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "plot/recording_canvas.h"
#include "spectra/loader.h"
#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/platform/qt/qt_printer.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/plot_window.h"
#include "workbench/plot/qt/notice_window.h"
#include "workbench/plot/qt/plot_view.h"

namespace ellipton::testing {
namespace {

// Runs a poppler tool; its standard output, or nothing when it is not installed.
std::optional<QString> Tool(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three spectra of different ranges and steps, loaded as File > Open does.
class QtPlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.canvas().resize(900, 600);  // the window is not shown
        for (const char* name : {"cona.ELP", "myo_short.ELP", "cd6_half_nm.ASC"}) {
            ui.openPaths.push_back(Fixture(name));
            menu.run(FileCommand::Open);
        }
        ASSERT_EQ(spectra.shown(), 3);
        plot.redrawUnzoomed();
    }
    QImage picture() { return view.canvas().image().copy(); }
    double xOf(double p) const { return plot.geometry().plotLeft + p * plot.geometry().xScale; }
    // Pixels that differ, for a readable failure.
    static int Differences(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    TempDir dir;
    SpectrumSet spectra;
    MenuState menus;
    FakeUi ui;
    ScriptedUnitDialog unitDialog;
    CountingHost host;
    FileMenu menu{spectra, menus, ui, unitDialog, host};
    PlotView view{nullptr};
    QtPrinter printer{nullptr, ui};
    QtPlotWindowView windowView{&view, &view};
    PlotWindow plot{spectra, menus, ui, view.canvas(), printer, windowView};
};

TEST_F(QtPlotTest, TwentyCursorMovesLeaveThePictureOfAFreshRedraw) {
    for (bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "whole");
        if (zoomed) plot.keyPressed(CursorKey::Up, KeyModifiers::Shift);
        const QImage start = picture();
        const double shift = zoomed ? 1.7 : 0;
        for (int i = 0; i < 20; ++i) {
            switch (i % 5) {
                case 0:
                    plot.mousePressed(xOf(3 + i * 2.7 + shift));
                    break;
                case 1:
                    plot.mouseDragged(true, xOf(60 - i * 1.3 - shift));
                    break;
                case 2:
                    plot.keyPressed(CursorKey::Right, KeyModifiers::Shift);
                    break;
                case 3:
                    plot.keyPressed(CursorKey::Left, KeyModifiers::None);
                    break;
                default:
                    plot.mouseDragged(true, xOf(i * 3.1 + shift));
                    break;
            }
        }
        const QImage moved = picture();
        EXPECT_GT(Differences(start, moved), 0);
        plot.redraw();
        EXPECT_EQ(Differences(moved, picture()), 0);
    }
}

// The curves are smoothed (their edges blend into the background), the
// frame's sides are not.
TEST_F(QtPlotTest, CurvesAreSmoothedAndTheFrameIsCrisp) {
    const QImage image = picture();
    const QColor back(Qt::black), fore(Qt::white);
    const int left = static_cast<int>(std::lround(plot.geometry().plotLeft / 15));
    const int top = static_cast<int>(std::lround(plot.geometry().plotHeight / 20 / 15));
    for (int y = top + 5; y < top + 40; ++y) EXPECT_EQ(image.pixelColor(left, y), fore) << y;
    const QColor curve = [&] {
        const Color c = spectra.colour(1);
        return QColor(RedOf(c), GreenOf(c), BlueOf(c));
    }();
    int blended = 0;
    // Inside the frame, below the legend and above the wavelength labels: no
    // text there, whose own smoothing would count.
    for (int y = image.height() * 3 / 10; y < image.height() * 85 / 100; ++y)
        for (int x = left + 2; x < image.width() * 9 / 10; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == back || c == curve) continue;
            // A share of the curve's colour over the black background.
            const double share = std::max({c.redF(), c.greenF(), c.blueF()}) /
                                 std::max({curve.redF(), curve.greenF(), curve.blueF()});
            blended += share > 0.1 && share < 0.9 &&
                       std::abs(c.redF() - share * curve.redF()) < 0.05 &&
                       std::abs(c.greenF() - share * curve.greenF()) < 0.05 &&
                       std::abs(c.blueF() - share * curve.blueF()) < 0.05;
        }
    EXPECT_GT(blended, 50);
}

// Gray levels of a part of an image.
std::vector<std::vector<int>> Grays(const QImage& image, const QRect& r) {
    std::vector<std::vector<int>> g(static_cast<std::size_t>(r.height()),
                                    std::vector<int>(static_cast<std::size_t>(r.width())));
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                qGray(image.pixel(r.left() + x, r.top() + y));
    return g;
}

// How sharp the edges are: the sum of the squared steps between neighbours.
double EdgeEnergy(const std::vector<std::vector<int>>& g) {
    double e = 0;
    for (std::size_t y = 0; y + 1 < g.size(); ++y)
        for (std::size_t x = 0; x + 1 < g[y].size(); ++x)
            e += std::pow(g[y][x + 1] - g[y][x], 2) + std::pow(g[y + 1][x] - g[y][x], 2);
    return e;
}

// On a screen of device pixel ratio 2 the picture has the screen's pixels: the
// same drawing in twips, lines twice as many pixels wide, and text drawn at
// the screen's resolution, sharper than the ordinary picture enlarged, with
// detail finer than the window's pixels; the cursor still leaves no trace.
TEST_F(QtPlotTest, HighResolutionScreenGetsCrispLinesAndText) {
    const QImage ordinary = picture();
    const PlotGeometry before = plot.geometry();
    view.canvas().resize(900, 600, 2);
    plot.redrawUnzoomed();
    const QImage sharp = picture();
    ASSERT_EQ(sharp.size(), QSize(1800, 1200));
    EXPECT_DOUBLE_EQ(plot.geometry().plotLeft, before.plotLeft);
    EXPECT_DOUBLE_EQ(plot.geometry().xScale, before.xScale);

    // The frame's left side, across a row half-way down: 1 pixel, then 2.
    auto run = [](const QImage& image, int xNear, int y) {
        int n = 0;
        for (int x = xNear - 4; x <= xNear + 4; ++x) n += image.pixelColor(x, y) == Qt::white;
        return n;
    };
    EXPECT_EQ(run(ordinary, static_cast<int>(before.plotLeft / 15), 300), 1);
    EXPECT_EQ(run(sharp, static_cast<int>(before.plotLeft / 7.5), 600), 2);

    // The title "Wavelength (nm)" under the axis.
    const QRect title(static_cast<int>(900 / 2.5), 600 - 24, 130, 22);
    const QRect title2(title.topLeft() * 2, title.size() * 2);
    const auto native = Grays(sharp, title2);
    const auto enlarged = Grays(
        ordinary.copy(title).scaled(title2.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        QRect(QPoint(0, 0), title2.size()));
    EXPECT_GT(EdgeEnergy(native), 1.3 * EdgeEnergy(enlarged));
    int finer = 0;  // blocks of 2 x 2 pixels that are not of one colour
    for (std::size_t y = 0; y + 1 < native.size(); y += 2)
        for (std::size_t x = 0; x + 1 < native[y].size(); x += 2)
            finer += native[y][x] != native[y][x + 1] || native[y][x] != native[y + 1][x] ||
                     native[y][x] != native[y + 1][x + 1];
    EXPECT_GT(finer, 50);

    plot.mousePressed(xOf(25.3));
    const QImage withCursor = picture();
    plot.mousePressed(xOf(40.7));
    plot.toggleCursor();
    plot.toggleCursor();
    plot.mousePressed(xOf(25.3));
    EXPECT_EQ(Differences(withCursor, picture()), 0);
}

// A band on the real canvas: the pixels it adds are a faint share of its
// spectrum's colour over the black background, never the full colour.
TEST_F(QtPlotTest, ErrorBandIsAFaintTintOfItsSpectrum) {
    const QImage before = picture();
    Spectrum sp = spectra.slot(1);
    sp.errorBand.assign(sp.values.size(), 3000);
    spectra.store(1, std::move(sp));
    plot.redrawUnzoomed();
    const QImage after = picture();
    const Color c = spectra.colour(1);
    const QColor curve(RedOf(c), GreenOf(c), BlueOf(c));
    int tinted = 0, full = 0;
    // Inside the frame, below the legend and above the wavelength labels.
    const int left = static_cast<int>(std::lround(plot.geometry().plotLeft / 15));
    for (int y = after.height() * 3 / 10; y < after.height() * 85 / 100; ++y)
        for (int x = left + 2; x < after.width() * 9 / 10; ++x) {
            if (before.pixel(x, y) != qRgb(0, 0, 0) || after.pixel(x, y) == qRgb(0, 0, 0)) continue;
            const QColor t = after.pixelColor(x, y);
            const double share = std::max({t.redF(), t.greenF(), t.blueF()}) /
                                 std::max({curve.redF(), curve.greenF(), curve.blueF()});
            if (share > 0.9) ++full;
            tinted += share > 0.1 && share < 0.4;
        }
    EXPECT_GT(tinted, 1000);
    EXPECT_EQ(full, 0);
    if (const char* dump = std::getenv("ELLIPTON_DUMP_BAND")) after.save(dump);
}

TEST_F(QtPlotTest, HideAndShowGiveThePictureBack) {
    plot.mousePressed(xOf(25.3));
    const QImage before = picture();
    plot.toggleCursor();
    const QImage hidden = picture();
    EXPECT_GT(Differences(before, hidden), 0);
    plot.toggleCursor();
    EXPECT_EQ(Differences(before, picture()), 0);
}

TEST_F(QtPlotTest, BitmapReadsBackAsThePicture) {
    const std::string path = dir.str() + "/plot.BMP";
    ASSERT_TRUE(windowView.savePictureAsBitmap(path));
    EXPECT_EQ(ReadFile(path).substr(0, 2), "BM");
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(Differences(back.convertToFormat(QImage::Format_RGB32), picture()), 0);
}

TEST_F(QtPlotTest, CopyPutsThePictureOnTheClipboard) {
    QApplication::clipboard()->setText("old text");
    plot.imageExport().copyPicture();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(Differences(copied.convertToFormat(QImage::Format_RGB32), picture()), 0);
}

TEST_F(QtPlotTest, VectorPageHoldsTheHorizontalTitleOnly) {
    const std::string pdf = dir.str() + "/page.pdf";
    printer.setPdfOutput(pdf);
    plot.printing().printVector(1);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    ASSERT_NE(windowView.notice(), nullptr);
    EXPECT_EQ(windowView.notice()->text(), "Printing in progress...");
    EXPECT_EQ(windowView.notice()->windowTitle(), "Comment");
    EXPECT_FALSE(windowView.notice()->isVisible());

    const auto text = Tool("pdftotext", {QString::fromStdString(pdf), "-"});
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QString::fromUtf8("Mean residue ellipticity (deg.cm²/dmol)")))
        << text->toStdString();
    EXPECT_FALSE(text->contains("MEAN RESIDUE ELLIPTICITY"));
    EXPECT_TRUE(text->contains("Wavelength (nm)"));
    EXPECT_TRUE(text->contains("cona.ELP"));
    EXPECT_TRUE(text->contains(ProductTitle));
}

// The box of the page's non-white pixels, in points.
QRectF InkBox(const QImage& page, double dpi) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const double k = 72.0 / dpi;
    return QRectF(left * k, top * k, (right - left + 1) * k, (bottom - top + 1) * k);
}

TEST_F(QtPlotTest, HalfSizeFillsTheTopLeftQuarter) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QRectF boxes[2];
    for (int half = 0; half < 2; ++half) {
        const QString base = QString::fromStdString(dir.str()) + (half ? "/half" : "/full");
        printer.setPdfOutput((base + ".pdf").toStdString());
        plot.printing().printVector(half ? 2 : 1);
        ASSERT_TRUE(Tool("pdftoppm", {"-r", "36", "-png", "-singlefile", base + ".pdf", base}));
        const QImage page(base + ".png");
        ASSERT_FALSE(page.isNull());
        boxes[half] = InkBox(page, 36);
    }
    // The printable area of the page, in points.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    const double m = QtPrinter::PdfMargin;
    reference.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    const QRectF area = reference.pageLayout().paintRectPoints();
    const QRectF quarter(area.left(), area.top(), area.width() / 2, area.height() / 2);
    const double slack = 3;  // points: one pixel of the rendering and rounding
    EXPECT_LE(boxes[1].right(), quarter.right() + slack);
    EXPECT_LE(boxes[1].bottom(), quarter.bottom() + slack);
    // ... and fills it as the full page fills the whole area.
    EXPECT_GT(boxes[1].width(), 0.8 * quarter.width());
    EXPECT_GT(boxes[1].height(), 0.8 * quarter.height());
    EXPECT_GT(boxes[0].right(), quarter.right() + 0.3 * quarter.width());
    // The screen is redrawn with its own geometry after each print.
    EXPECT_EQ(plot.geometry().plotLeft, view.canvas().width() / 8);
}

// A landscape PDF page lies on its side and the plot fills its printable
// area as on an upright page; a result printed next is upright again.
TEST_F(QtPlotTest, LandscapePageIsWideAndFilled) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    plot.appearance().pageOrientation = PageOrientation::Landscape;
    const QString base = QString::fromStdString(dir.str()) + "/wide";
    printer.setPdfOutput((base + ".pdf").toStdString());
    plot.printing().printVector(1);
    ASSERT_TRUE(Tool("pdftoppm", {"-r", "36", "-png", "-singlefile", base + ".pdf", base}));
    const QImage page(base + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height() * 13 / 10);
    const QRectF ink = InkBox(page, 36);
    const double pageWidth = page.width() * 2.0, pageHeight = page.height() * 2.0;  // points
    EXPECT_GT(ink.width(), 0.85 * pageWidth);
    EXPECT_GT(ink.height(), 0.8 * pageHeight);

    printer.setPdfOutput((base + "_text.pdf").toStdString());
    ASSERT_TRUE(printer.printText("FIT.VAL\n", FontSpec{}));
    ASSERT_TRUE(Tool("pdftoppm", {"-r", "36", "-png", "-singlefile", base + "_text.pdf", base}));
    const QImage text(base + ".png");
    EXPECT_LT(text.width(), text.height());
}

TEST_F(QtPlotTest, TextPrintsPageAfterPage) {
    const std::string pdf = dir.str() + "/text.pdf";
    printer.setPdfOutput(pdf);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line " + std::to_string(i) + "\t.450\r\n";
    text += std::string(300, 'x') + "\r\n";  // wider than the page
    ASSERT_TRUE(printer.printText(text, FontSpec{}));
    const auto info = Tool("pdfinfo", {QString::fromStdString(pdf)});
    if (!info) GTEST_SKIP() << "pdfinfo is not installed";
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(*info);
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GE(pages.captured(1).toInt(), 2);
    const auto body = Tool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->contains("line 1 "));
    EXPECT_TRUE(body->contains("line 150"));
    EXPECT_EQ(body->count('x'), 300);
}

// A print starts from its own pen: the text of a result printed after a page
// of the plot (coloured curves, a red value, the green credit) is black.
TEST_F(QtPlotTest, TextAfterThePlotIsPrintedInBlack) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString base = QString::fromStdString(dir.str());
    plot.appearance().foreColor = Rgb(0, 255, 0);
    printer.setPdfOutput((base + "/plot.pdf").toStdString());
    plot.printing().printVector(1);
    printer.setPdfOutput((base + "/text.pdf").toStdString());
    ASSERT_TRUE(printer.printText(" ELLIPTON results\n Fasman   0.35   0.20\n", FontSpec{}));
    ASSERT_TRUE(
        Tool("pdftoppm", {"-r", "150", "-png", "-singlefile", base + "/text.pdf", base + "/text"}));
    const QImage page(base + "/text.png");
    ASSERT_FALSE(page.isNull());
    int ink = 0, coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.lightness() > 200) continue;
            ++ink;
            coloured += std::max({c.red(), c.green(), c.blue()}) -
                            std::min({c.red(), c.green(), c.blue()}) >
                        40;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(coloured, 0);
}

TEST_F(QtPlotTest, WithoutPrintQueueThePdfFileIsAskedFor) {
    if (QtPrinter::HasPrinters()) GTEST_SKIP() << "this system has a print queue";
    printer.setPdfNameProposal("/data/LYSO.pdf");
    ui.savePaths = {dir.str() + "/chosen", ""};
    plot.printing().printVector(1);
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].title, QtPrinter::PdfTitle);
    EXPECT_EQ(ui.saveRequests[0].fileName, "/data/LYSO.pdf");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.str() + "/chosen.pdf")));

    // Cancelled: nothing is printed and the program goes on.
    plot.printing().printBitmap();
    EXPECT_EQ(ui.saveRequests.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(QtPlotTest, UnwritablePdfIsReportedAndNothingHangs) {
    printer.setPdfOutput("/no/such/folder/page.pdf");
    plot.printing().printVector(1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Fail to print to /no/such/folder/page.pdf");
    EXPECT_TRUE(windowView.notice() == nullptr || !windowView.notice()->isVisible());
}

TEST_F(QtPlotTest, BitmapPrintWritesThePicture) {
    const std::string pdf = dir.str() + "/window.pdf";
    printer.setPdfOutput(pdf);
    plot.printing().printBitmap();
    EXPECT_GT(ReadFile(pdf).size(), 1000u);
}

}  // namespace
}  // namespace ellipton::testing
