// A drawing surface in twips (1/1440 inch): the main window's persistent image or a
// printer page. Lines are drawn in the current colour or a given one; text is
// printed at the current position, and each printed line moves the position to
// the start of the next line (x = 0) unless the text is to stay on the line.
// Line widths are in device pixels, the one measure not in twips.
#pragma once

#include <string>
#include <vector>

#include "workbench/platform/drawing_style.h"

namespace ellipton {

// A point on a canvas, twips.
struct CanvasPoint {
    double x = 0, y = 0;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Inner size of the surface, twips.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Fills the surface with the background colour; the text position goes to (0, 0).
    virtual void clear() = 0;

    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Color color) = 0;
    // Fills the rectangle between the corners (x1, y1) and (x2, y2) with color.
    virtual void fillRect(double x1, double y1, double x2, double y2, Color color) = 0;
    // Fills the polygon through points with a light, see-through tint of color,
    // so that what lies under it (the zero line, another band) still shows: a
    // spectrum's error band.
    virtual void fillLightPolygon(const std::vector<CanvasPoint>& points, Color color) = 0;

    virtual void setForeColor(Color c) = 0;
    virtual Color foreColor() const = 0;
    virtual void setBackColor(Color c) = 0;
    virtual Color backColor() const = 0;
    virtual void setLineWidth(int pixels) = 0;
    virtual void setDotted(bool dotted) = 0;
    // Invert mode: a line drawn twice leaves the pixels as they were.
    virtual void setInvert(bool invert) = 0;

    virtual void setFont(const FontSpec& font) = 0;
    virtual FontSpec font() const = 0;

    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    // Prints text (UTF-8) at the current position in the current colour.
    virtual void print(const std::string& text, bool stayOnLine = false) = 0;
    // Whether printed text leaves what lies under it (true), or first fills its
    // box with the background colour (false) so that blanks erase an earlier
    // text. Surfaces that cannot fill (paper) always leave it.
    virtual void setFontTransparent(bool /*transparent*/) {}
    // The height of a printed line in the current font, twips (0 when unknown).
    virtual double textHeight() { return 0; }
    // How far printing text moves the position along the line, twips.
    virtual double textWidth(const std::string& text) = 0;

    // Shows what was drawn now (the window repaints from the persistent image).
    virtual void refresh() = 0;

    void moveTo(double x, double y) {
        setCurrentX(x);
        setCurrentY(y);
    }
};

}  // namespace ellipton
