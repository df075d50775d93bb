// Drawing in twips on a Qt paint device.
#include "workbench/platform/qt/painter_canvas.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <cmath>

#include "workbench/platform/qt/qt_convert.h"

namespace ellipton {

double PainterCanvas::twipsPerPixel() const {
    return 1440.0 / deviceDpi();
}

int PainterCanvas::penWidth() const {
    return std::max(1, static_cast<int>(std::lround(lineWidth_ * pixelRatio())));
}

void PainterCanvas::clear() {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, deviceWidth(), deviceHeight(), ToQColor(backColor_));
    penFor_ = nullptr;
    currentX_ = currentY_ = 0;
}

void PainterCanvas::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, foreColor_);
}

namespace {
// A device pixel of a coordinate in twips; far-off points are pulled in to a
// range that the raster engine still clips exactly.
int Pixel(double twips, double twipsPerPixel) {
    const double px = twips / twipsPerPixel;
    if (!(px > -1e6)) return -1000000;
    if (!(px < 1e6)) return 1000000;
    return static_cast<int>(std::lround(px));
}
}  // namespace

void PainterCanvas::preparePen(QPainter& p, Color color) {
    const QColor c = invert_ ? QColor(Qt::white) : ToQColor(color);
    const int width = penWidth();
    if (penFor_ == &p && pen_.color() == c && pen_.width() == width &&
        (pen_.style() != Qt::SolidLine) == dotted_ && penXor_ == invert_)
        return;
    pen_ = QPen(c);
    pen_.setWidth(width);
    pen_.setStyle(dotted_ ? Qt::DotLine : Qt::SolidLine);
    pen_.setCapStyle(Qt::FlatCap);
    // Dots as far apart on paper as on a screen of 96 dpi, not one printer dot.
    const double dot = deviceDpi() / 96.0 / width;
    if (dotted_ && dot > 1.5) pen_.setDashPattern({dot, 2 * dot});
    p.setPen(pen_);
    p.setCompositionMode(invert_ ? QPainter::RasterOp_SourceXorDestination
                                 : QPainter::CompositionMode_SourceOver);
    penXor_ = invert_;
    penFor_ = &p;
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, Color color) {
    QPainter& p = painter();
    preparePen(p, color);
    const double k = twipsPerPixel();
    const QPoint a(Pixel(x1, k), Pixel(y1, k));
    const QPoint b(Pixel(x2, k), Pixel(y2, k));
    // Slanted lines (the curves) are smoothed. The frame, the ticks and every
    // line of the invert mode stay on whole pixels: the cursor drawn twice must
    // give each pixel back exactly, and the frame stays crisp.
    const bool smooth = !invert_ && a.x() != b.x() && a.y() != b.y();
    p.setRenderHint(QPainter::Antialiasing, smooth);
    // A smoothed line of an odd width is centred on its pixels, one of an even
    // width between them, as the unsmoothed lines are.
    const double centre = penWidth() % 2 ? 0.5 : 0;
    if (a == b)
        p.drawPoint(a);
    else if (smooth)
        p.drawLine(QPointF(a) + QPointF(centre, centre), QPointF(b) + QPointF(centre, centre));
    else
        p.drawLine(a, b);
    currentX_ = x2;
    currentY_ = y2;
}

void PainterCanvas::fillRect(double x1, double y1, double x2, double y2, Color color) {
    QPainter& p = painter();
    const double k = twipsPerPixel();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    penFor_ = nullptr;
    p.fillRect(QRectF(QPointF(x1 / k, y1 / k), QPointF(x2 / k, y2 / k)).normalized(),
               ToQColor(color));
}

void PainterCanvas::fillLightPolygon(const std::vector<CanvasPoint>& points, Color color) {
    if (points.size() < 3) return;
    QPainter& p = painter();
    const double k = twipsPerPixel();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& point : points) polygon << QPointF(point.x / k, point.y / k);
    QColor tint = ToQColor(color);
    tint.setAlpha(56);  // about a fifth: the band reads as the curve's, never hides it
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawPolygon(polygon);
    p.restore();
    penFor_ = nullptr;
}

void PainterCanvas::setFont(const FontSpec& font) {
    font_ = font;
    qfont_ = ToQFont(font_);
    applyFont();
}

void PainterCanvas::applyFont() {
    painter().setFont(qfont_);
}

void PainterCanvas::print(const std::string& text, bool stayOnLine) {
    QPainter& p = painter();
    applyFont();
    const double k = twipsPerPixel();
    const QFontMetricsF metrics(p.font(), p.device());
    const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const double x = currentX_ / k, y = currentY_ / k;
    const double w = metrics.horizontalAdvance(s);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    penFor_ = nullptr;
    if (opaqueText_ && !fontTransparent_)
        p.fillRect(QRectF(x, y, w, metrics.height()), ToQColor(backColor_));
    p.setPen(ToQColor(foreColor_));
    p.drawText(QPointF(x, y + metrics.ascent()), s);
    if (stayOnLine) {
        currentX_ += w * k;
    } else {
        currentX_ = 0;
        currentY_ += metrics.height() * k;
    }
}

double PainterCanvas::textHeight() {
    QPainter& p = painter();
    return QFontMetricsF(qfont_, p.device()).height() * twipsPerPixel();
}

double PainterCanvas::textWidth(const std::string& text) {
    QPainter& p = painter();
    return QFontMetricsF(qfont_, p.device())
               .horizontalAdvance(
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) *
           twipsPerPixel();
}

void ImageCanvas::resize(int widthPx, int heightPx, double pixelRatio) {
    endPainting();
    QImage old = image_;
    pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
    auto device = [&](int px) {
        return std::max(static_cast<int>(std::lround(px * pixelRatio_)), 1);
    };
    image_ = QImage(device(widthPx), device(heightPx), QImage::Format_RGB32);
    // Fonts in points come out as many device pixels larger as the screen's are
    // smaller. The image keeps a ratio of 1 itself: the painter then draws in
    // device pixels, and the window shows the image pixel for pixel.
    image_.setDotsPerMeterX(static_cast<int>(std::lround(image_.dotsPerMeterX() * pixelRatio_)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(image_.dotsPerMeterY() * pixelRatio_)));
    image_.fill(ToQColor(backColor()));
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, old);
}

const QImage& ImageCanvas::image() const {
    endPainting();
    return image_;
}

void ImageCanvas::endPainting() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter& ImageCanvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        painterBegun();
        applyFont();
    }
    return *painter_;
}

}  // namespace ellipton
