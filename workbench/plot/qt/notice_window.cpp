// The print notice window.
#include "workbench/plot/qt/notice_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

NoticeWindow::NoticeWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("noticeWindow");
    setWindowTitle("Comment");
    box_ = new QLineEdit(this);
    box_->setObjectName("noticeText");
    box_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    resize(320, 60);
}

void NoticeWindow::showText(const QString& text) {
    box_->setText(text);
    if (!isVisible()) {
        CenterOnScreen(this);
        show();
        raise();
    }
    // The print that follows keeps the event loop busy: let the window appear and
    // paint now, without handling any input meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

QString NoticeWindow::text() const {
    return box_->text();
}

void NoticeWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace ellipton
