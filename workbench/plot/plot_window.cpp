// The plot side of the main window.
#include "workbench/plot/plot_window.h"

namespace ellipton {

PlotWindow::PlotWindow(SpectrumSet& spectra, MenuState& menus, Ui& ui, Canvas& canvas,
                       Printer& printer, PlotWindowView& view)
    : spectra_(spectra),
      menus_(menus),
      canvas_(canvas),
      view_(view),
      cursor_(spectra, cursorState_, geometry_, canvas, zoom_, [this] { redraw(); }),
      settings_(look_, spectra, ui, printer, [this] { redraw(); }),
      printing_(spectra, look_, cursorState_, printer, view, canvas, [this] { redraw(); }),
      export_(ui, view, [&spectra] { return spectra.analysed().sourcePath; }) {
    printer.setFont(look_.printerFont);
}

void PlotWindow::redrawUnzoomed() {
    zoom_ = PlotZoom{};
    redraw();
}

void PlotWindow::redraw() {
    if (auto drawn = drawPlot(spectra_, look_, cursorState_, canvas_, zoom_)) {
        geometry_ = *drawn;
    } else if (canvas_.backColor() != look_.backColor) {
        // Nothing to draw, but an empty window still shows the chosen
        // background: the light theme kept from the last run, from the start.
        canvas_.setBackColor(look_.backColor);
        canvas_.clear();
    }
    canvas_.refresh();
}

void PlotWindow::toggleCursor() {
    cursor_.toggle();
    menus_.cursorItemCaption = cursorState_.visible ? "&Hide cursor" : "&Show cursor";
}

}  // namespace ellipton
