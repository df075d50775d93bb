// The figure on a QPainter, and the figure files.
#include "workbench/figure/qt/figure_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "workbench/plot/figure_export.h"

namespace ellipton::figure {

namespace {

// Fonts are measured at this size and scaled: hinting at small sizes would
// round each glyph's width.
constexpr double MeasurePt = 100;

QFont FigureFont(const std::string& family) {
    QFont font(QString::fromStdString(family));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QColor ToQColor(Color c, double opacity = 1) {
    QColor q(RedOf(c), GreenOf(c), BlueOf(c));
    q.setAlphaF(static_cast<float>(opacity));
    return q;
}

// A 72 dpi device: a point is a pixel.
const QImage& PointDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(2835);  // 72 dpi
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return image;
}

QPolygonF ToPolygon(const std::vector<Point>& points, double k) {
    QPolygonF p;
    for (const Point& pt : points) p << QPointF(pt.x * k, pt.y * k);
    return p;
}

std::string CannotWrite(const std::string& path) {
    return "The figure could not be written to " + path;
}

}  // namespace

QtTextMetrics::QtTextMetrics(const std::string& fontFamily) : font_(FigureFont(fontFamily)) {
    font_.setPointSizeF(MeasurePt);
    const QFontMetricsF m(font_, &PointDevice());
    unitAscent_ = m.ascent() / MeasurePt;
    unitDescent_ = m.descent() / MeasurePt;
}

double QtTextMetrics::width(const std::string& text, double sizePt) const {
    const QFontMetricsF m(font_, &PointDevice());
    return m.horizontalAdvance(QString::fromStdString(text)) * sizePt / MeasurePt;
}

double QtTextMetrics::ascent(double sizePt) const {
    return unitAscent_ * sizePt;
}

double QtTextMetrics::descent(double sizePt) const {
    return unitDescent_ * sizePt;
}

FigureDrawing LayOutWithQt(const FigureContent& content, const FigureStyle& style) {
    return LayOutFigure(content, style, QtTextMetrics(style.fontFamily));
}

void PaintFigure(QPainter& painter, const FigureDrawing& d, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, d.widthPt * k, d.heightPt * k), ToQColor(d.background));
    const QRectF frame(d.frame.left * k, d.frame.top * k, d.frame.width() * k,
                       d.frame.height() * k);
    QFont font = FigureFont(d.fontFamily);
    // A point of the figure is k pixels; the device turns a font's points
    // into pixels by its own resolution.
    const double fontScale = k * 72.0 / painter.device()->logicalDpiY();
    for (const Item& item : d.items) {
        if (const auto* f = std::get_if<Fill>(&item)) {
            painter.setClipRect(frame, f->clipped ? Qt::ReplaceClip : Qt::NoClip);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(f->colour, f->opacity));
            painter.drawPolygon(ToPolygon(f->polygon, k));
        } else if (const auto* s = std::get_if<Stroke>(&item)) {
            painter.setClipRect(frame, s->clipped ? Qt::ReplaceClip : Qt::NoClip);
            QPen pen(ToQColor(s->colour), s->widthPt * k);
            pen.setCapStyle(s->clipped ? Qt::RoundCap : Qt::SquareCap);
            pen.setJoinStyle(s->clipped ? Qt::RoundJoin : Qt::MiterJoin);
            if (s->dashed) pen.setDashPattern({4, 3});
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(ToPolygon(s->points, k));
        } else if (const auto* t = std::get_if<Text>(&item)) {
            painter.setClipping(false);
            font.setPointSizeF(t->sizePt * fontScale);
            painter.setFont(font);
            painter.setPen(ToQColor(t->colour));
            painter.save();
            painter.translate(t->x * k, t->y * k);
            if (t->upward) painter.rotate(-90);
            painter.drawText(QPointF(0, 0), QString::fromStdString(t->text));
            painter.restore();
        }
    }
    painter.restore();
}

void PaintStackedFigure(QPainter& painter, const std::vector<FigureDrawing>& drawings, double k) {
    painter.save();
    for (const FigureDrawing& d : drawings) {
        PaintFigure(painter, d, k);
        painter.translate(0, d.heightPt * k);
    }
    painter.restore();
}

namespace {

// The drawings, one below the other, as a file of the style's resolution.
std::optional<std::string> WriteDrawings(const std::string& path, FigureFormat format,
                                         const std::vector<FigureDrawing>& drawings,
                                         const FigureStyle& style) {
    double widthPt = 0, heightPt = 0;
    for (const FigureDrawing& d : drawings) {
        widthPt = std::max(widthPt, d.widthPt);
        heightPt += d.heightPt;
    }
    const QString file = QString::fromStdString(path);
    switch (format) {
        case FigureFormat::Png: {
            QImage image(style.widthPx(), style.heightPx(), QImage::Format_RGB32);
            const int dotsPerMetre = static_cast<int>(std::lround(style.dpi / 0.0254));
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
            {
                QPainter painter(&image);
                PaintStackedFigure(painter, drawings, style.dpi / 72.0);
            }
            if (!image.save(file, "PNG")) return CannotWrite(path);
            return std::nullopt;
        }
        case FigureFormat::Svg: {
            // One unit of the drawing is one point; the file says its size in mm.
            QSvgGenerator svg;
            svg.setFileName(file);
            svg.setResolution(72);
            svg.setSize(
                QSize(static_cast<int>(std::ceil(widthPt)), static_cast<int>(std::ceil(heightPt))));
            svg.setViewBox(QRectF(0, 0, widthPt, heightPt));
            svg.setTitle(QStringLiteral("Ellipton figure"));
            QPainter painter;
            if (!painter.begin(&svg)) return CannotWrite(path);
            PaintStackedFigure(painter, drawings, 1);
            if (!painter.end()) return CannotWrite(path);
            return std::nullopt;
        }
        case FigureFormat::Pdf: {
            QPdfWriter pdf(file);
            pdf.setResolution(style.dpi);
            pdf.setPageSize(QPageSize(QSizeF(widthPt, heightPt), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setTitle(QStringLiteral("Ellipton figure"));
            pdf.setCreator(QStringLiteral("Ellipton"));
            QPainter painter;
            if (!painter.begin(&pdf)) return CannotWrite(path);
            PaintStackedFigure(painter, drawings, style.dpi / 72.0);
            if (!painter.end()) return CannotWrite(path);
            return std::nullopt;
        }
    }
    return CannotWrite(path);
}

// Checks the style and the file's name, lays the figure out and writes it.
template <class LayOut>
std::optional<std::string> Write(const std::string& path, const FigureStyle& style, LayOut layOut) {
    if (auto error = StyleError(style)) return error;
    const auto format = FigureFormatOf(path);
    if (!format) return "A figure is saved as a PNG, SVG or PDF file: " + path;
    std::vector<FigureDrawing> drawings;
    try {
        drawings = layOut();
    } catch (const FigureError& e) {
        return std::string(e.what());
    }
    return WriteDrawings(path, *format, drawings, style);
}

}  // namespace

std::optional<std::string> WriteFigureFile(const std::string& path, const FigureContent& content,
                                           const FigureStyle& style) {
    return Write(path, style,
                 [&] { return std::vector<FigureDrawing>{LayOutWithQt(content, style)}; });
}

std::optional<std::string> WriteFigureFile(const std::string& path,
                                           const std::vector<FigurePanel>& panels,
                                           const FigureStyle& style) {
    return Write(path, style,
                 [&] { return LayOutStacked(panels, style, QtTextMetrics(style.fontFamily)); });
}

}  // namespace ellipton::figure
