// Display settings, the vector print on a recording page, and the picture
// export, each through the plot window's handlers.
#include <gtest/gtest.h>

#include "plot/recording_canvas.h"
#include "plot/recording_view.h"
#include "support/fake_ui.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/plot_window.h"
#include "workbench/state/number_text.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {
namespace {

class OutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StoreSlot(spectra, 1, 190, 1, HelixLike(190, 260));
        window.redrawUnzoomed();
    }
    int redraws() const { return canvas.clears; }
    const PlotGeometry& g() const { return window.geometry(); }
    CursorState& cursor() { return window.cursor(); }
    PlotAppearance& look() { return window.appearance(); }
    // Slot 1 stored as a load from path stores it: the analysed spectrum.
    void loadedFrom(const std::string& path) {
        Spectrum sp = spectra.slot(1);
        sp.sourcePath = path;
        spectra.store(1, sp);
    }

    SpectrumSet spectra;
    MenuState menus;
    RecordingCanvas canvas;
    FakeUi ui;
    RecordingPrinter printer;
    RecordingPlotView view;
    PlotWindow window{spectra, menus, ui, canvas, printer, view};
};

// --- Colours, line width, fonts --------------------------------------------------

TEST_F(OutputTest, DefaultsRestoreBlackWhiteAndTheCurveColours) {
    ui.colors = {Rgb(255, 255, 255), Rgb(10, 20, 30)};
    window.settings().chooseBackColor();
    window.settings().chooseCurveColor(3);
    ASSERT_EQ(look().backColor, Rgb(255, 255, 255));
    ASSERT_EQ(spectra.colour(3), Rgb(10, 20, 30));
    const int before = redraws();
    window.settings().restoreDefaultColors();
    EXPECT_EQ(look().backColor, Rgb(0, 0, 0));
    EXPECT_EQ(look().foreColor, Rgb(255, 255, 255));
    for (int s = 1; s <= 15; ++s) EXPECT_EQ(spectra.colour(s), DefaultCurveColors[s - 1]);
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(canvas.backColor(), Rgb(0, 0, 0));
}

TEST_F(OutputTest, LightThemeDrawsBlackOnWhiteAndDefaultsBringBackTheDarkOne) {
    spectra.setColour(2, Rgb(10, 20, 30));
    canvas.forget();
    window.settings().setTheme(PlotTheme::Light);
    EXPECT_EQ(look().theme, PlotTheme::Light);
    EXPECT_EQ(canvas.backColor(), Rgb(255, 255, 255));
    ASSERT_EQ(canvas.textsReading("Wavelength (nm)").size(), 1u);
    EXPECT_EQ(canvas.textsReading("Wavelength (nm)")[0].color, Rgb(0, 0, 0));
    EXPECT_FALSE(canvas.linesIn(Rgb(0, 0, 0)).empty());  // the frame
    EXPECT_TRUE(canvas.linesIn(Rgb(255, 255, 255)).empty());
    EXPECT_EQ(spectra.colour(2), Rgb(10, 20, 30));  // a theme keeps the curves' colours

    window.settings().restoreDefaultColors();
    EXPECT_EQ(look().theme, PlotTheme::Dark);
    EXPECT_EQ(canvas.backColor(), Rgb(0, 0, 0));
}

TEST_F(OutputTest, ColourDialogsStartAtTheCurrentColourAndCancelKeepsIt) {
    look().foreColor = Rgb(1, 2, 3);
    ui.colors = {std::nullopt};
    const int before = redraws();
    window.settings().chooseForeColor();
    ASSERT_EQ(ui.colorInitials.size(), 1u);
    EXPECT_EQ(ui.colorInitials[0], Rgb(1, 2, 3));
    EXPECT_EQ(look().foreColor, Rgb(1, 2, 3));
    EXPECT_EQ(redraws(), before + 1);  // the redraw runs all the same

    ui.colors = {Rgb(200, 0, 0)};
    window.settings().chooseBackColor();
    EXPECT_EQ(ui.colorInitials[1], Rgb(0, 0, 0));
    EXPECT_EQ(look().backColor, Rgb(200, 0, 0));
    EXPECT_EQ(canvas.backColor(), Rgb(200, 0, 0));
}

TEST_F(OutputTest, ColourEntryBeyondTheSlotsOpensTheDialogButChangesNothing) {
    ui.colors = {Rgb(9, 9, 9)};
    const SpectrumSet before = spectra;
    window.settings().chooseCurveColor(16);
    EXPECT_EQ(ui.colorInitials.size(), 1u);
    for (int s = 1; s <= 15; ++s) EXPECT_EQ(spectra.colour(s), before.colour(s));
}

TEST_F(OutputTest, LinewidthFourOnScreenIsEightDotsOnPaper) {
    canvas.forget();
    window.settings().setLineWidth(4);
    EXPECT_EQ(look().lineWidth, 4);
    for (const auto& l : canvas.linesIn(spectra.colour(1))) EXPECT_EQ(l.width, 4);
    window.printing().printVector(1);
    ASSERT_TRUE(printer.page);
    // The curve's 70 segments; the cursor mark in the same colour is a thin line.
    int wide = 0;
    for (const auto& l : printer.page->linesIn(spectra.colour(1))) {
        if (l.width == 8)
            ++wide;
        else
            EXPECT_TRUE(l.width == 1 && l.y1 == l.y2 && l.x2 - l.x1 == 400);
    }
    EXPECT_EQ(wide, 70);
}

TEST_F(OutputTest, FontsGoToTheScreenAndToThePrinter) {
    const FontSpec screen{"DejaVu Sans Mono", 12, true, false};
    const FontSpec paper{"Nimbus Mono PS", 9, false, true};
    ui.fonts = {screen, paper, std::nullopt};
    window.settings().chooseScreenFont();
    EXPECT_EQ(look().screenFont, screen);
    EXPECT_EQ(canvas.font(), screen);
    EXPECT_FALSE(ui.fontRequests[0].second);

    window.settings().choosePrinterFont();
    EXPECT_TRUE(ui.fontRequests[1].second);
    EXPECT_EQ(ui.fontRequests[1].first, FontSpec{});  // the printer's own font at first
    EXPECT_EQ(printer.font(), paper);
    EXPECT_EQ(look().printerFont, paper);

    const int before = redraws();
    window.settings().chooseScreenFont();  // cancelled
    EXPECT_EQ(look().screenFont, screen);
    EXPECT_EQ(redraws(), before + 1);
}

// --- Printing ----------------------------------------------------------------------

TEST_F(OutputTest, VectorPageHasTheHorizontalTitleAndNotTheScreenTitles) {
    window.printing().printVector(1);
    ASSERT_TRUE(printer.page);
    const RecordingCanvas& page = *printer.page;
    ASSERT_EQ(page.textsReading(PrintedTitle).size(), 1u);
    EXPECT_EQ(page.textsReading(PrintedTitle)[0].x, 0);
    EXPECT_EQ(page.textsReading(PrintedTitle)[0].y, page.height() / 40);
    EXPECT_TRUE(page.textsReading("deg.cm²/dmol").empty());
    for (const auto& t : page.texts) EXPECT_NE(t.x, page.width() - page.width() / 40) << t.text;
    EXPECT_TRUE(page.printed("Wavelength (nm)"));
    // Frame, ticks and labels in black.
    for (const auto& t : page.texts)
        if (Trim(t.text) == "200") {
            EXPECT_EQ(t.color, Rgb(0, 0, 0));
        }
}

TEST_F(OutputTest, PrintSequenceShowsTheNoticeAndRedrawsTheScreenAfterwards) {
    const double left = g().plotLeft, height = g().plotHeight;
    const int before = redraws();
    window.printing().printVector(1);
    EXPECT_EQ(view.notices, std::vector<std::string>{"Printing in progress..."});
    EXPECT_FALSE(view.noticeOpen);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(g().plotLeft, left);
    EXPECT_EQ(g().plotHeight, height);
}

TEST_F(OutputTest, CancelledPrintDrawsNothingAndGoesOn) {
    printer.cancel = true;
    window.printing().printVector(2);
    EXPECT_EQ(printer.begun, 1);
    EXPECT_TRUE(view.notices.empty());
    EXPECT_FALSE(view.noticeOpen);
    window.printing().printVector(1);  // and the next print asks again
    EXPECT_EQ(printer.begun, 2);
}

TEST_F(OutputTest, HalfSizeStaysInTheTopLeftQuarterWithTheSameFontAndWidths) {
    cursor().position = 40;
    window.printing().printVector(2);
    ASSERT_TRUE(printer.page);
    const RecordingCanvas& page = *printer.page;
    const double w = page.width() / 2, h = page.height() / 2;
    for (const auto& l : page.lines) {
        EXPECT_LE(std::max(l.x1, l.x2), w);
        EXPECT_LE(std::max(l.y1, l.y2), h);
    }
    for (const auto& t : page.texts) {
        EXPECT_LE(t.x, w) << t.text;
        EXPECT_LE(t.y, h) << t.text;
    }
    EXPECT_EQ(page.font(), printer.font());
    for (const auto& l : page.linesIn(spectra.colour(1)))
        if (l.y1 != l.y2) {
            EXPECT_EQ(l.width, 2 * look().lineWidth);
        }
}

TEST_F(OutputTest, PrintedReadoutShowsOnlySlotsWithDataUnderTheCursor) {
    StoreSlot(spectra, 2, 230, 1, HelixLike(230, 260));  // starts after the cursor
    StoreSlot(spectra, 3, 190, 1, std::vector<double>(40, -7777));
    StoreSlot(spectra, 3, 190, 1, HelixLike(190, 200));  // ends before it
    window.redrawUnzoomed();
    cursor().position = 21;  // 210 nm
    window.printing().printVector(1);
    const RecordingCanvas& page = *printer.page;

    EXPECT_TRUE(page.printed(" 210       "));
    EXPECT_TRUE(page.printed(PaperReadout().credit));
    EXPECT_EQ(PaperReadout().credit.rfind(ProductTitle, 0), 0u);
    const double hp = page.height();
    for (int s = 1; s <= 3; ++s) {
        const double ys = hp / 15 + (s - 1) * 180;
        int blanks = 0, values = 0;
        for (const auto& t : page.texts) {
            if (t.y != ys) continue;
            if (t.x == page.width() / 1.5 && t.text == std::string(22, ' ')) ++blanks;
            if (t.x == page.width() / 1.25) ++values;
        }
        EXPECT_EQ(blanks, 1) << s;
        EXPECT_EQ(values, s == 1 ? 1 : 0) << s;
    }
    EXPECT_FALSE(page.printed("7777"));
    // The cursor line in black, from the bottom of the frame to its top.
    int cursorLines = 0;
    for (const auto& l : page.lines)
        if (l.x1 == l.x2 && l.y1 == 19 * hp / 20 && l.y2 == hp / 20 && l.color == Rgb(0, 0, 0))
            ++cursorLines;
    EXPECT_EQ(cursorLines, 1);
}

TEST_F(OutputTest, HiddenCursorPrintsNoReadoutLineOrCredit) {
    window.toggleCursor();
    window.printing().printVector(1);
    const RecordingCanvas& page = *printer.page;
    EXPECT_FALSE(page.printed("Wavelength : "));
    EXPECT_FALSE(page.printed(ProductTitle));
    for (const auto& l : page.lines)
        EXPECT_FALSE(l.x1 == l.x2 && l.y1 == 19 * page.height() / 20 && l.y2 == page.height() / 20);
}

TEST_F(OutputTest, CreditLineIsPrintedOnlyWhenAsked) {
    for (bool credit : {true, false}) {
        SCOPED_TRACE(credit ? "with credit" : "without");
        look().printCredit = credit;
        window.printing().printVector(1);
        const RecordingCanvas& page = *printer.page;
        EXPECT_EQ(page.printed(PaperReadout().credit), credit);
        EXPECT_TRUE(page.printed("Wavelength : "));  // the rest of the readout stays
        EXPECT_TRUE(page.printed(Round3(cursor().position + g().wlMin - 1)));
    }
}

// On a landscape page the plot is drawn for the page's own width and height:
// the frame reaches as near the page's sides as on an upright page.
TEST_F(OutputTest, LandscapePagesAreFilledByThePlot) {
    look().pageOrientation = PageOrientation::Landscape;
    window.toggleCursor();  // no cursor marks beside the frame
    window.printing().printVector(1);
    window.printing().printBitmap();
    EXPECT_EQ(printer.orientations, (std::vector<PageOrientation>{PageOrientation::Landscape,
                                                                  PageOrientation::Landscape}));
    const RecordingCanvas& page = *printer.page;
    const double w = page.width(), h = page.height();
    ASSERT_GT(w, h);
    double left = w, right = 0, top = h, bottom = 0;
    for (const auto& l : page.lines) {
        left = std::min({left, l.x1, l.x2});
        right = std::max({right, l.x1, l.x2});
        top = std::min({top, l.y1, l.y2});
        bottom = std::max({bottom, l.y1, l.y2});
    }
    EXPECT_DOUBLE_EQ(left, w / 8);
    EXPECT_DOUBLE_EQ(right, w - w / 30);
    EXPECT_DOUBLE_EQ(top, h / 20);
    EXPECT_DOUBLE_EQ(bottom, 19 * h / 20);
    // The curve spans the axis, 80 % of the page's width.
    const auto curve = page.linesIn(spectra.colour(1));
    EXPECT_NEAR(curve.back().x2 - curve.front().x1, 0.8 * w * 70 / 71, 1);

    look().pageOrientation = PageOrientation::Portrait;
    window.printing().printVector(1);
    EXPECT_LT(printer.page->width(), printer.page->height());
}

TEST_F(OutputTest, ZeroSpanPrintCompletesThePage) {
    StoreSlot(spectra, 1, 190, 1, std::vector<double>(30, 0.0));
    window.redrawUnzoomed();
    window.printing().printVector(1);
    EXPECT_TRUE(printer.page->printed("Wavelength (nm)"));
    EXPECT_TRUE(printer.page->printed(PrintedTitle));
    EXPECT_EQ(printer.ended, 1);
    EXPECT_FALSE(view.noticeOpen);
}

TEST_F(OutputTest, BitmapPrintHandsTheWindowToThePrinterAndIgnoresFailures) {
    window.printing().printBitmap();
    EXPECT_EQ(printer.images, 1);
    printer.failImage = true;
    window.printing().printBitmap();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(printer.images, 2);
    EXPECT_EQ(printer.begun, 0);
}

TEST_F(OutputTest, SettingsPrinterOpensThePrintSetup) {
    window.printing().printerSetup();
    EXPECT_EQ(printer.setups, 1);
}

// --- Export ---------------------------------------------------------------------

TEST_F(OutputTest, SaveImageProposesTheSpectrumPathAsBitmap) {
    loadedFrom("/data/LYSO.ASC");
    ui.savePaths = {"/tmp/chosen.BMP"};
    window.imageExport().savePicture();
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].fileName, "/data/LYSO.BMP");
    EXPECT_EQ(ui.saveRequests[0].filter, "Microsoft bitmap image (*BMP)|*.BMP");
    EXPECT_EQ(ui.saveRequests[0].filterIndex, 1);
    EXPECT_EQ(view.saved, std::vector<std::string>{"/tmp/chosen.BMP"});
    EXPECT_EQ(window.imageExport().imageFileName(), "/tmp/chosen.BMP");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OutputTest, CancelledSaveWritesNothing) {
    loadedFrom("/data/LYSO.ASC");
    ui.savePaths = {""};
    window.imageExport().savePicture();
    EXPECT_TRUE(view.saved.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OutputTest, FailedSaveIsReported) {
    loadedFrom("/data/LYSO.ASC");
    ui.savePaths = {"/no/such/folder/x.BMP"};
    view.saveOk = false;
    window.imageExport().savePicture();
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Fail to save /no/such/folder/x.BMP"});
    EXPECT_EQ(ui.messages[0].title, ProductTitle);
}

TEST_F(OutputTest, CopyPutsThePictureOnTheClipboard) {
    window.imageExport().copyPicture();
    EXPECT_EQ(view.copies, 1);
}

}  // namespace
}  // namespace ellipton::testing
