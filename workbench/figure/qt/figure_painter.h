// Drawing a laid-out figure (../figure_layout.h) with a QPainter, measuring
// its texts with Qt's font metrics, and writing it as an SVG, PDF or PNG file
// or printing it. Every figure of the workbench and of ellipton-cli goes
// through here.
#pragma once

#include <QFont>
#include <optional>
#include <string>
#include <vector>

#include "workbench/figure/figure_layout.h"

class QPainter;

namespace ellipton::figure {

// Text widths and heights in points in the figure's font, as Qt sets it
// (measured large, without hinting, so that they scale to any size).
class QtTextMetrics : public TextMetrics {
  public:
    explicit QtTextMetrics(const std::string& fontFamily);
    double width(const std::string& text, double sizePt) const override;
    double ascent(double sizePt) const override;
    double descent(double sizePt) const override;

  private:
    QFont font_;
    double unitAscent_ = 0, unitDescent_ = 0;  // at 1 pt
};

// The laid-out figure of the content in the style, measured with Qt.
FigureDrawing LayOutWithQt(const FigureContent& content, const FigureStyle& style);

// Draws the figure with its top-left corner at the painter's origin, one
// point of the figure being pixelsPerPoint of the painter's device.
void PaintFigure(QPainter& painter, const FigureDrawing& drawing, double pixelsPerPoint);

// Draws stacked drawings (LayOutStacked) one below the other from the painter's origin.
void PaintStackedFigure(QPainter& painter, const std::vector<FigureDrawing>& drawings,
                        double pixelsPerPoint);

// Writes the figure to path as SVG, PDF or PNG by its extension: vector files
// keep their texts as text; a PNG is style.dpi dots per inch at the figure's
// size. The reason in the user's words when it cannot.
std::optional<std::string> WriteFigureFile(const std::string& path, const FigureContent& content,
                                           const FigureStyle& style);
// The same for panels stacked one above the other (LayOutStacked).
std::optional<std::string> WriteFigureFile(const std::string& path,
                                           const std::vector<FigurePanel>& panels,
                                           const FigureStyle& style);

}  // namespace ellipton::figure
