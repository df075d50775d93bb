// What the main window's commands ask of the window itself: the redraw, clearing
// the drawing surface, the picture export, the About box and ending the program.
#pragma once

#include <string>

namespace ellipton {

class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;
    virtual void redrawPlot() = 0;  // a new picture of the plot, without zoom
    // The picture again with the zoom it has, for a change that moves no curve.
    virtual void redrawKeepingZoom() { redrawPlot(); }
    virtual void clearSurface() = 0;     // clear the window's drawing surface
    virtual void copyPicture() = 0;      // File > Copy to clipboard
    virtual void savePicture() = 0;      // File > Save image as bitmap
    virtual void showAboutModal() = 0;   // File > About
    virtual void unloadAllAndEnd() = 0;  // unload every window, last first, and end
    // Opens a melt or titration in the Unfolding window; false where there is none.
    virtual bool openUnfolding(const std::string& /*path*/) { return false; }
};

}  // namespace ellipton
