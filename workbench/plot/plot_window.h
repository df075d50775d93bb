// The plot side of the main window: the redraw, the cursor, the display
// settings, printing and picture export around one picture on the window's
// surface. The Qt window forwards its events here and supplies the few things
// only a window can do through PlotWindowView.
#pragma once

#include "workbench/platform/canvas.h"
#include "workbench/platform/printer.h"
#include "workbench/platform/ui.h"
#include "workbench/plot/cursor.h"
#include "workbench/plot/display_settings.h"
#include "workbench/plot/image_export.h"
#include "workbench/plot/plot.h"
#include "workbench/plot/printing.h"
#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

class PlotWindowView : public WindowFrame, public NoticeView, public PictureView {};

class PlotWindow {
  public:
    PlotWindow(SpectrumSet& spectra, MenuState& menus, Ui& ui, Canvas& canvas, Printer& printer,
               PlotWindowView& view);

    // The redraw after the window changed size or a spectrum was loaded: a new
    // picture starts without zoom.
    void redrawUnzoomed();
    // The redraw after a setting, the cursor switch, a zoom key or a print: the
    // zoom stays.
    void redraw();

    // A mouse press (any button) or a move with a button held; x in twips.
    void mousePressed(double x) { cursor_.moveToMouse(x); }
    void mouseDragged(bool buttonHeld, double x) {
        if (buttonHeld) cursor_.moveToMouse(x);
    }
    void keyPressed(CursorKey key, KeyModifiers modifiers) { cursor_.keyPressed(key, modifiers); }
    void doubleClicked() { FitToScreenWidth(view_); }
    // The slot whose legend entry on the picture holds (x, y), in twips; 0 for none.
    int legendSlotAt(double x, double y) const { return LegendSlotAt(geometry_, x, y); }
    // Settings > "&Hide cursor" / "&Show cursor": also the item's caption.
    void toggleCursor();

    DisplaySettings& settings() { return settings_; }
    Printing& printing() { return printing_; }
    ImageExport& imageExport() { return export_; }

    const PlotZoom& zoom() const { return zoom_; }
    const PlotGeometry& geometry() const { return geometry_; }
    PlotAppearance& appearance() { return look_; }
    CursorState& cursor() { return cursorState_; }

  private:
    SpectrumSet& spectra_;
    MenuState& menus_;
    Canvas& canvas_;
    PlotWindowView& view_;
    PlotAppearance look_;
    CursorState cursorState_;
    PlotGeometry geometry_;
    PlotZoom zoom_;
    PlotCursor cursor_;
    DisplaySettings settings_;
    Printing printing_;
    ImageExport export_;
};

}  // namespace ellipton
