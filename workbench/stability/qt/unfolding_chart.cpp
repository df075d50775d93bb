#include "workbench/stability/qt/unfolding_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

// Curve colours that stay apart; curves beyond them repeat.
const QColor kColours[] = {QColor(31, 119, 180),  QColor(214, 39, 40),  QColor(44, 160, 44),
                           QColor(148, 103, 189), QColor(255, 127, 14), QColor(23, 190, 207),
                           QColor(140, 86, 75),   QColor(227, 119, 194)};

QColor Colour(std::size_t c) {
    return kColours[c % std::size(kColours)];
}

struct Range {
    double lo = 0, hi = 1;
    void include(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    void pad() {
        if (hi <= lo) hi = lo + 1;
        const double m = 0.05 * (hi - lo);
        lo -= m;
        hi += m;
    }
};

Range Empty() {
    return {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
}

// A tick step of 1, 2 or 5 × 10^k giving about five ticks.
double TickStep(double span) {
    const double raw = span / 5;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

// One panel: its frame, ticks and labels, and the mapping from data to it.
struct Panel {
    QRectF area;
    Range x, y;
    QPointF at(double xv, double yv) const {
        return {area.left() + (xv - x.lo) / (x.hi - x.lo) * area.width(),
                area.bottom() - (yv - y.lo) / (y.hi - y.lo) * area.height()};
    }
    void frame(QPainter& p, const QString& yTitle, bool xLabels) const {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area);
        const QFontMetricsF fm(p.font());
        const double ys = TickStep(y.hi - y.lo);
        for (double v = std::ceil(y.lo / ys) * ys; v <= y.hi; v += ys) {
            const QPointF q = at(x.lo, v);
            p.drawLine(q, q + QPointF(5, 0));
            const double tick = std::round(v / ys) * ys;
            const QString t = QString::fromStdString(CompactNumber(tick == 0 ? 0.0 : tick));
            p.drawText(QRectF(area.left() - 64, q.y() - 8, 58, 16),
                       Qt::AlignRight | Qt::AlignVCenter, t);
        }
        const double xs = TickStep(x.hi - x.lo);
        for (double v = std::ceil(x.lo / xs) * xs; v <= x.hi; v += xs) {
            const QPointF q = at(v, y.lo);
            p.drawLine(q, q - QPointF(0, 5));
            if (xLabels)
                p.drawText(QRectF(q.x() - 30, area.bottom() + 2, 60, fm.height()), Qt::AlignCenter,
                           QString::fromStdString(CompactNumber(std::round(v / xs) * xs + 0.0)));
        }
        p.save();
        p.translate(area.left() - 70, area.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-area.height() / 2, -fm.height(), area.height(), fm.height()),
                   Qt::AlignCenter, yTitle);
        p.restore();
    }
};

void DrawLine(QPainter& p, const std::vector<QPointF>& points) {
    if (points.size() < 2) return;
    QPainterPath path(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    p.drawPath(path);
}

}  // namespace

void DrawUnfoldingChart(QPainter& p, const QRectF& rect, const ChartContent& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect, Qt::white);
    QFont font = p.font();
    font.setPixelSize(std::max(11, static_cast<int>(rect.height() / 48)));
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double left = rect.left() + 90, right = rect.right() - 16;
    const double top = rect.top() + fm.height() * 1.8;
    const double bottom = rect.bottom() - fm.height() * 2.6;
    const double gap = fm.height() * 0.8;
    const double total = bottom - top - 2 * gap;
    const QRectF signalArea(left, top, right - left, total * 0.5);
    const QRectF residualArea(left, signalArea.bottom() + gap, right - left, total * 0.2);
    const QRectF fractionArea(left, residualArea.bottom() + gap, right - left, total * 0.3);

    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left() + 8, rect.top() + 4, rect.width() - 16, fm.height() * 1.4),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(c.caption));

    Range x = Empty(), y = Empty(), r = Empty();
    for (const UnfoldingCurve& curve : c.curves) {
        for (double v : curve.x) x.include(v);
        for (double v : curve.y) y.include(v);
    }
    if (c.fit)
        for (const CurveFit& cf : c.fit->curves)
            for (double v : cf.residual) r.include(v);
    if (!std::isfinite(x.lo)) x = {0, 1};
    if (!std::isfinite(y.lo)) y = {0, 1};
    if (!std::isfinite(r.lo)) r = {-1, 1};
    const double rMax = std::max(std::abs(r.lo), std::abs(r.hi));
    r = {-rMax, rMax};
    y.pad();
    r.pad();
    x.pad();
    const Panel signal{signalArea, x, y}, residual{residualArea, x, r},
        fraction{fractionArea, x, {-0.1, 1.1}};
    signal.frame(p, QString::fromStdString(c.yTitle), false);
    residual.frame(p, QStringLiteral("Residual"), false);
    fraction.frame(p, QStringLiteral("Fraction unfolded"), true);
    p.drawText(
        QRectF(left, fractionArea.bottom() + fm.height() * 1.2, right - left, fm.height() * 1.3),
        Qt::AlignCenter, QString::fromStdString(c.xTitle));
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(residual.at(x.lo, 0), residual.at(x.hi, 0));

    // A global fit over many wavelengths shows a few of them, evenly spread.
    const std::size_t n = c.curves.size();
    const std::size_t stride = n > 8 ? (n + 7) / 8 : 1;
    const int samples = 300;
    for (std::size_t k = 0; k < n; k += stride) {
        const UnfoldingCurve& curve = c.curves[k];
        const QColor colour = Colour(k / stride);
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        for (std::size_t j = 0; j < curve.x.size(); ++j)
            p.drawEllipse(signal.at(curve.x[j], curve.y[j]), 2.5, 2.5);
        if (!c.fit || k >= c.fit->curves.size()) continue;
        const TwoStateFit& fit = *c.fit;
        const CurveFit& cf = fit.curves[k];
        for (std::size_t j = 0; j < curve.x.size(); ++j)
            p.drawEllipse(residual.at(curve.x[j], cf.residual[j]), 2, 2);
        const std::vector<double> measured = MeasuredFraction(fit, curve, k);
        for (std::size_t j = 0; j < curve.x.size(); ++j)
            if (std::isfinite(measured[j]) && measured[j] > -0.1 && measured[j] < 1.1)
                p.drawEllipse(fraction.at(curve.x[j], measured[j]), 2, 2);
        p.setBrush(Qt::NoBrush);
        std::vector<QPointF> model, native, unfolded;
        const double x0 = fit.firstX, x1 = fit.lastX;
        for (int i = 0; i <= samples; ++i) {
            const double xv = x0 + (x1 - x0) * i / samples;
            model.push_back(signal.at(xv, fit.signal(k, xv)));
            native.push_back(signal.at(xv, cf.baselines.native(xv)));
            unfolded.push_back(signal.at(xv, cf.baselines.unfolded(xv)));
        }
        p.save();
        p.setClipRect(signalArea);
        p.setPen(QPen(colour, 2));
        DrawLine(p, model);
        p.setPen(QPen(colour, 1, Qt::DashLine));
        DrawLine(p, native);
        DrawLine(p, unfolded);
        p.restore();
    }
    if (c.fit) {
        std::vector<QPointF> f;
        for (int i = 0; i <= samples; ++i) {
            const double xv = c.fit->firstX + (c.fit->lastX - c.fit->firstX) * i / samples;
            f.push_back(fraction.at(xv, c.fit->fraction(xv)));
        }
        p.setPen(QPen(Qt::black, 2));
        DrawLine(p, f);
        if (c.fit->transitionFound()) {
            p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
            const double mid = c.fit->found.midpoint;
            p.drawLine(fraction.at(mid, -0.1), fraction.at(mid, 1.1));
            p.drawLine(signal.at(mid, y.lo), signal.at(mid, y.hi));
        }
    }
    p.restore();
}

UnfoldingChart::UnfoldingChart(QWidget* parent) : QWidget(parent) {
    setObjectName("unfoldingChart");
    setMinimumSize(480, 400);
}

void UnfoldingChart::setContent(ChartContent content) {
    content_ = std::move(content);
    update();
}

void UnfoldingChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawUnfoldingChart(p, rect(), content_);
}

}  // namespace ellipton
