// Canvas on a Qt paint device, in twips: the window's persistent image
// (ImageCanvas) or a printer page (DeviceCanvas). Slanted lines are smoothed;
// lines along the pixel grid and every line of the invert mode (an XOR with
// white) are not, so that the frame stays crisp and the cursor drawn twice
// restores every pixel. Text on the window is drawn on a filled background unless the font is
// set transparent, and is not affected by the drawing mode, so that blanks
// printed over a text erase it. On a screen of high resolution the window's
// image holds the screen's own pixels (device pixel ratio): lines keep their
// width in the window's pixels and text is drawn at the screen's resolution,
// not enlarged afterwards.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <functional>
#include <memory>

#include "workbench/platform/canvas.h"
#include "workbench/platform/qt/qt_convert.h"

namespace ellipton {

class PainterCanvas : public Canvas {
  public:
    ~PainterCanvas() override = default;

    double width() const override { return deviceWidth() * twipsPerPixel(); }
    double height() const override { return deviceHeight() * twipsPerPixel(); }
    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void line(double x1, double y1, double x2, double y2, Color color) override;
    void fillRect(double x1, double y1, double x2, double y2, Color color) override;
    void fillLightPolygon(const std::vector<CanvasPoint>& points, Color color) override;
    void setForeColor(Color c) override { foreColor_ = c; }
    Color foreColor() const override { return foreColor_; }
    void setBackColor(Color c) override { backColor_ = c; }
    Color backColor() const override { return backColor_; }
    void setLineWidth(int pixels) override { lineWidth_ = pixels < 1 ? 1 : pixels; }
    void setDotted(bool dotted) override { dotted_ = dotted; }
    void setInvert(bool invert) override { invert_ = invert; }
    void setFont(const FontSpec& font) override;
    FontSpec font() const override { return font_; }
    void setCurrentX(double x) override { currentX_ = x; }
    void setCurrentY(double y) override { currentY_ = y; }
    double currentX() const override { return currentX_; }
    double currentY() const override { return currentY_; }
    void print(const std::string& text, bool stayOnLine = false) override;
    void setFontTransparent(bool transparent) override { fontTransparent_ = transparent; }
    double textHeight() override;
    double textWidth(const std::string& text) override;
    void refresh() override {}

    // Twips per device pixel (15 at 96 dpi, 7.5 on a screen of pixel ratio 2).
    double twipsPerPixel() const;
    // Device pixels per pixel of the window (1 for printers and files).
    virtual double pixelRatio() const { return 1; }
    // Whether printed text can fill its background (the window) or never does
    // (paper).
    void setOpaqueText(bool opaque) { opaqueText_ = opaque; }

  protected:
    // The painter, begun on the device when first needed.
    virtual QPainter& painter() = 0;
    virtual int deviceWidth() const = 0;
    virtual int deviceHeight() const = 0;
    virtual int deviceDpi() const = 0;
    void applyFont();
    // A painter was begun afresh: nothing of the last one's state carries over.
    void painterBegun() { penFor_ = nullptr; }

  private:
    // The width of lines in device pixels: the line width in the window's pixels.
    int penWidth() const;
    // Sets the painter's pen and drawing mode for a line, when they changed.
    void preparePen(QPainter& p, Color color);

    FontSpec font_;
    QFont qfont_ = ToQFont(font_);
    Color foreColor_ = Rgb(255, 255, 255);
    Color backColor_ = Rgb(0, 0, 0);
    int lineWidth_ = 1;
    bool dotted_ = false;
    bool invert_ = false;
    bool opaqueText_ = true;
    bool fontTransparent_ = false;
    double currentX_ = 0, currentY_ = 0;
    // What the painter was last set to, so that a run of lines sets it once.
    QPainter* penFor_ = nullptr;
    QPen pen_;
    bool penXor_ = false;
};

// The main window's persistent image.
class ImageCanvas : public PainterCanvas {
  public:
    ImageCanvas() : image_(1, 1, QImage::Format_RGB32) { image_.fill(Qt::black); }
    ~ImageCanvas() override { endPainting(); }

    // A new image for a window of the given size in its own pixels, on a screen
    // of the given device pixel ratio: the background colour, with the old
    // picture kept at the top-left corner as far as it fits.
    void resize(int widthPx, int heightPx, double pixelRatio = 1);
    double pixelRatio() const override { return pixelRatio_; }
    // Twips per pixel of the window, in which its mouse positions come.
    double twipsPerWindowPixel() const { return twipsPerPixel() * pixelRatio_; }
    // The picture as drawn so far (painting is finished first).
    const QImage& image() const;
    void endPainting() const;
    // Called by refresh(): the window repaints from the image.
    std::function<void()> onRefresh;
    void refresh() override {
        endPainting();
        if (onRefresh) onRefresh();
    }

  protected:
    QPainter& painter() override;
    int deviceWidth() const override { return image_.width(); }
    int deviceHeight() const override { return image_.height(); }
    int deviceDpi() const override { return static_cast<int>(std::lround(96 * pixelRatio_)); }

  private:
    QImage image_;
    double pixelRatio_ = 1;
    mutable std::unique_ptr<QPainter> painter_;
};

// A page or other device painted by a painter that the owner has begun.
class DeviceCanvas : public PainterCanvas {
  public:
    // lineScale widens every line: a figure at 300 dpi draws a 1-pixel line of
    // the window about 3 pixels wide, so that it keeps its weight on paper.
    DeviceCanvas(QPainter& painter, int widthPx, int heightPx, int dpi, double lineScale = 1)
        : painter_(painter), width_(widthPx), height_(heightPx), dpi_(dpi), lineScale_(lineScale) {}

  protected:
    QPainter& painter() override { return painter_; }
    int deviceWidth() const override { return width_; }
    int deviceHeight() const override { return height_; }
    int deviceDpi() const override { return dpi_; }
    double pixelRatio() const override { return lineScale_; }

  private:
    QPainter& painter_;
    int width_, height_, dpi_;
    double lineScale_;
};

}  // namespace ellipton
