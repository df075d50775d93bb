// The vector print of the plot and the print commands.
#include "workbench/plot/printing.h"

#include "workbench/plot/cursor.h"
#include "workbench/plot/plot.h"

namespace ellipton {

void PrintPlot(const SpectrumSet& spectra, const PlotAppearance& look, const CursorState& cursor,
               Canvas& page, double divisor) {
    using namespace plot;
    const double Wp = page.width() / divisor, Hp = page.height() / divisor;
    page.setLineWidth(1);
    page.setInvert(false);
    page.setDotted(false);

    const ShownRange range = RangeOfShown(spectra);
    const Scales scales = ScalesOf(range, Wp, Hp, PlotZoom{});
    PlotGeometry g;
    g.plotLeft = Wp / 8;
    g.plotHeight = Hp;
    g.xScale = scales.xScale;
    g.yScale = scales.yScale;
    g.yZero = scales.yZero;
    g.wlMin = range.wlMin;
    g.wlMax = range.wlMax;
    page.setForeColor(Rgb(0, 0, 0));

    const FrameBox whole;
    FrameAndZeroLine(page, g.plotLeft, Wp - Wp / 30, Hp, g.yZero);
    // Curves twice as wide on paper as on the screen.
    page.setLineWidth(2 * look.lineWidth);
    std::vector<Polyline> curves;
    if (g.positions() >= 1) {
        ErrorBands(spectra, g.wlMin, g.plotLeft, g.xScale, g.yZero, g.yScale, page, whole);
        curves = CurvePolylines(spectra, g.wlMin, g.plotLeft, g.xScale, g.yZero, g.yScale);
    }
    Curves(curves, page, whole);
    page.setLineWidth(1);

    ReadoutStyle readout = PaperReadout();
    if (!look.printCredit) readout.credit.clear();
    std::vector<Rect> keepClear;
    if (cursor.visible) keepClear.push_back(ReadoutBox(spectra, g, page, Wp, readout));
    LegendOffTheCurves(spectra, page, Wp / 3, Hp / 15, LegendMarks::Page,
                       FrameOf(g.plotLeft, Wp, Hp, false), Hp, curves, g.yZero, keepClear,
                       Rgb(255, 255, 255), Rgb(0, 0, 0));
    page.setForeColor(Rgb(0, 0, 0));

    WavelengthTicks(range, page, whole, g.plotLeft, Hp, g.xScale, 1);
    page.moveTo(Wp / 2.5, Hp - Hp * 0.035);
    page.print("Wavelength (nm)");
    page.moveTo(0, Hp / 40);
    page.print(PrintedTitle);
    EllipticityTicks(page, g.plotLeft, Hp, range.span(), g.yZero, g.yScale, 1);

    if (cursor.visible) DrawReadout(spectra, g, cursor, page, Wp, whole, readout);
}

void Printing::printBitmap() {
    // A bitmap print that is cancelled or cannot be made ends without a word:
    // nothing was printed, and the window's picture is as it was.
    printer_.printImage(window_, look_.pageOrientation);
}

void Printing::printVector(double divisor) {
    // The print dialog (or the PDF file name) comes first, so that the notice
    // stands only while the page is really being drawn.
    Canvas* page = printer_.beginDocument(look_.pageOrientation);
    if (page == nullptr) return;
    notice_.showNotice(PrintingNotice);
    PrintPlot(spectra_, look_, cursor_, *page, divisor);
    printer_.endDocument();
    notice_.closeNotice();
    if (redraw_) redraw_();
}

}  // namespace ellipton
