// The main window's drawing surface.
#include "workbench/plot/qt/plot_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/plot/qt/notice_window.h"

namespace ellipton {

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    setObjectName("plot");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Shown as soon as the handler returns to the event loop; a drag that sends
    // many moves at once is then painted once, not once a move.
    canvas_.onRefresh = [this] { update(); };
}

void PlotView::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel ratio: the picture is drawn afresh
    // for it, not stretched.
    if (canvas_.pixelRatio() != devicePixelRatioF()) {
        canvas_.resize(width(), height(), devicePixelRatioF());
        if (onResize) onResize();
    }
    QPainter p(this);
    // The image holds the screen's pixels: shown one to one.
    p.drawImage(QRectF(0, 0, width(), height()), canvas_.image());
}

void PlotView::resizeEvent(QResizeEvent*) {
    canvas_.resize(width(), height(), devicePixelRatioF());
    if (onResize) onResize();
    update();
}

namespace {
KeyModifiers ModifiersOf(Qt::KeyboardModifiers m) {
    if (m & (Qt::ControlModifier | Qt::AltModifier)) return KeyModifiers::Other;
    return m & Qt::ShiftModifier ? KeyModifiers::Shift : KeyModifiers::None;
}

CursorKey KeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return CursorKey::Left;
        case Qt::Key_Up:
            return CursorKey::Up;
        case Qt::Key_Right:
            return CursorKey::Right;
        case Qt::Key_Down:
            return CursorKey::Down;
        default:
            return CursorKey::Other;
    }
}
}  // namespace

void PlotView::mousePressEvent(QMouseEvent* e) {
    const double k = canvas_.twipsPerWindowPixel();
    pressTaken_ =
        onPressTaken && onPressTaken(e->position().x() * k, e->position().y() * k,
                                     e->button() == Qt::RightButton, e->globalPosition().toPoint());
    if (pressTaken_) return;
    if (onMousePress) onMousePress(e->position().x() * canvas_.twipsPerWindowPixel());
    update();
}

void PlotView::mouseReleaseEvent(QMouseEvent*) {
    pressTaken_ = false;
}

void PlotView::mouseMoveEvent(QMouseEvent* e) {
    if (pressTaken_) return;
    if (onMouseMove)
        onMouseMove(e->buttons() != Qt::NoButton,
                    e->position().x() * canvas_.twipsPerWindowPixel());
    update();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* e) {
    const double k = canvas_.twipsPerWindowPixel();
    if (onDoubleClick) onDoubleClick(e->position().x() * k, e->position().y() * k);
}

void PlotView::keyPressEvent(QKeyEvent* e) {
    if (onKeyPress) onKeyPress(KeyOf(e->key()), ModifiersOf(e->modifiers()));
    update();
}

// --- What the plot's core asks of the window ---------------------------------

QtPlotWindowView::QtPlotWindowView(QWidget* window, PlotView* plot)
    : window_(window), plot_(plot) {}

QtPlotWindowView::~QtPlotWindowView() {
    delete notice_;
}

WindowFrame::State QtPlotWindowView::windowState() const {
    if (window_->isMinimized()) return State::Minimized;
    if (window_->isMaximized() || window_->isFullScreen()) return State::Maximized;
    return State::Normal;
}

double QtPlotWindowView::screenWidth() const {
    const QScreen* screen =
        window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : window_->frameGeometry().width();
}

void QtPlotWindowView::setLeftAndWidth(double left, double width) {
    const QScreen* screen =
        window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    const int screenLeft = screen ? screen->availableGeometry().left() : 0;
    // The width asked for is the outer width, frame included.
    const int frame = window_->frameGeometry().width() - window_->width();
    window_->move(screenLeft + static_cast<int>(left), window_->frameGeometry().top());
    window_->resize(static_cast<int>(width) - frame, window_->height());
}

void QtPlotWindowView::showNotice(const std::string& text) {
    if (!notice_) notice_ = new NoticeWindow();
    notice_->showText(FromUtf8(text));
}

void QtPlotWindowView::closeNotice() {
    if (notice_) notice_->close();
}

bool QtPlotWindowView::copyPictureToClipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(plot_->canvas().image());
    return true;
}

bool QtPlotWindowView::savePictureAsBitmap(const std::string& path) {
    return plot_->canvas().image().save(QString::fromLocal8Bit(path.c_str()), "BMP");
}

}  // namespace ellipton
