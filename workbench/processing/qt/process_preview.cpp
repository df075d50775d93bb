#include "workbench/processing/qt/process_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ellipton {

namespace {

struct Range {
    double lo = 0, hi = 1;
    void take(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

}  // namespace

ProcessPreview::ProcessPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("processPreview");
    setMinimumSize(360, 240);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ProcessPreview::setCurves(const Scan& raw, const std::optional<Scan>& processed,
                               const QString& unit) {
    raw_ = raw;
    processed_ = processed;
    unit_ = unit;
    update();
}

void ProcessPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (raw_.values.empty()) return;
    const QRectF area = QRectF(rect()).adjusted(64, 14, -58, -36);
    int first = raw_.firstNm, last = raw_.lastNm();
    Range y{0, 0}, ht{1e300, -1e300};
    for (double v : raw_.values) y.take(v);
    const Scan& withHt = processed_ && !processed_->highVoltage.empty() ? *processed_ : raw_;
    if (processed_) {
        first = std::min(first, processed_->firstNm);
        last = std::max(last, processed_->lastNm());
        for (std::size_t i = 0; i < processed_->values.size(); ++i) {
            const double b = i < processed_->errorBand.size() ? processed_->errorBand[i] : 0;
            y.take(processed_->values[i] + b);
            y.take(processed_->values[i] - b);
        }
    }
    for (double v : raw_.highVoltage) ht.take(v);
    if (y.hi - y.lo <= 0) y.hi = y.lo + 1;
    const double span = std::max(1, last - first);
    auto px = [&](double nm) { return area.left() + (nm - first) / span * area.width(); };
    auto py = [&](double v) { return area.bottom() - (v - y.lo) / (y.hi - y.lo) * area.height(); };

    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(area);
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawLine(QPointF(area.left(), py(0)), QPointF(area.right(), py(0)));
    painter.setPen(Qt::black);
    const QFontMetrics fm(font());
    painter.drawText(QRectF(0, area.top() - 7, 60, 14), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(y.hi, 'g', 3));
    painter.drawText(QRectF(0, area.bottom() - 7, 60, 14), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(y.lo, 'g', 3));
    painter.drawText(QRectF(area.left() - 20, area.bottom() + 4, 40, 14), Qt::AlignCenter,
                     QString::number(first));
    painter.drawText(QRectF(area.right() - 20, area.bottom() + 4, 40, 14), Qt::AlignCenter,
                     QString::number(last));
    painter.drawText(QRectF(area.left(), area.bottom() + 18, area.width(), 16), Qt::AlignCenter,
                     "Wavelength (nm)");
    painter.save();
    painter.translate(12, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, -8, area.height(), 16), Qt::AlignCenter, unit_);
    painter.restore();

    auto curve = [&](const Scan& s, const std::vector<double>& v, auto map) {
        QPainterPath path;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const QPointF p(px(s.firstNm + static_cast<double>(i)), map(v[i]));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        return path;
    };
    if (processed_ && !processed_->errorBand.empty()) {
        QPainterPath band;
        const Scan& s = *processed_;
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            const QPointF p(px(s.firstNm + static_cast<double>(i)),
                            py(s.values[i] + s.errorBand[i]));
            if (i == 0)
                band.moveTo(p);
            else
                band.lineTo(p);
        }
        for (std::size_t i = s.values.size(); i-- > 0;)
            band.lineTo(px(s.firstNm + static_cast<double>(i)), py(s.values[i] - s.errorBand[i]));
        band.closeSubpath();
        painter.fillPath(band, QColor(30, 90, 200, 50));
    }
    painter.setPen(QPen(QColor(150, 150, 150), 1.5));
    painter.drawPath(curve(raw_, raw_.values, py));
    if (processed_) {
        painter.setPen(QPen(QColor(30, 90, 200), 2));
        painter.drawPath(curve(*processed_, processed_->values, py));
    }
    if (!withHt.highVoltage.empty() && ht.hi >= ht.lo) {
        if (ht.hi - ht.lo <= 0) ht.hi = ht.lo + 1;
        auto ph = [&](double v) {
            return area.bottom() - (v - ht.lo) / (ht.hi - ht.lo) * area.height();
        };
        painter.setPen(QPen(QColor(200, 60, 40), 1.2, Qt::DashLine));
        painter.drawPath(curve(raw_, raw_.highVoltage, ph));
        painter.setPen(QColor(200, 60, 40));
        painter.drawText(QRectF(area.right() + 4, area.top() - 7, 54, 14),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(ht.hi, 'g', 4) + " V");
        painter.drawText(QRectF(area.right() + 4, area.bottom() - 7, 54, 14),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(ht.lo, 'g', 4) + " V");
    }
    // The key, top left inside the frame.
    int line = 0;
    auto key = [&](const QColor& c, Qt::PenStyle style, const QString& text) {
        const double ky = area.top() + 12 + 16 * line++;
        painter.setPen(QPen(c, 2, style));
        painter.drawLine(QPointF(area.left() + 8, ky), QPointF(area.left() + 30, ky));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(area.left() + 36, ky + fm.ascent() / 2.0 - 1), text);
    };
    key(QColor(150, 150, 150), Qt::SolidLine, "raw");
    if (processed_) key(QColor(30, 90, 200), Qt::SolidLine, "processed");
    if (!withHt.highVoltage.empty()) key(QColor(200, 60, 40), Qt::DashLine, "HT (right axis)");
}

}  // namespace ellipton
