// The main window's drawing surface: shows the persistent image and passes the
// mouse and keys to the window's handlers. QtPlotWindowView gives the plot's core
// what only the window can do: its placement, the print notice and the picture
// export.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "workbench/platform/qt/painter_canvas.h"
#include "workbench/plot/plot_window.h"

namespace ellipton {

class PlotView : public QWidget {
    Q_OBJECT
  public:
    explicit PlotView(QWidget* parent);

    ImageCanvas& canvas() { return canvas_; }

    // Handlers set by the main window; x in twips.
    std::function<void()> onResize;
    std::function<void(double x)> onMousePress;
    std::function<void(bool buttonHeld, double x)> onMouseMove;
    std::function<void(CursorKey key, KeyModifiers modifiers)> onKeyPress;
    std::function<void(double x, double y)> onDoubleClick;  // twips
    // A press that the window takes for itself (a click on a legend entry):
    // true when taken; the cursor then stays, and so it does until the release.
    std::function<bool(double x, double y, bool contextButton, QPoint globalPos)> onPressTaken;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    ImageCanvas canvas_;
    bool pressTaken_ = false;
};

class NoticeWindow;

class QtPlotWindowView : public PlotWindowView {
  public:
    QtPlotWindowView(QWidget* window, PlotView* plot);
    ~QtPlotWindowView() override;

    State windowState() const override;
    double screenWidth() const override;
    void setLeftAndWidth(double left, double width) override;
    void showNotice(const std::string& text) override;
    void closeNotice() override;
    bool copyPictureToClipboard() override;
    bool savePictureAsBitmap(const std::string& path) override;

    // The notice window, created at its first use.
    NoticeWindow* notice() const { return notice_; }

  private:
    QWidget* window_;
    PlotView* plot_;
    NoticeWindow* notice_ = nullptr;
};

}  // namespace ellipton
