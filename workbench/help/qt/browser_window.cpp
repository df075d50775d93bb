// The help browser window on Qt WebEngine.
#include "workbench/help/qt/browser_window.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "workbench/platform/qt/window_helpers.h"

namespace ellipton {

// --- The web component ----------------------------------------------------------

QtWebComponent::QtWebComponent(QWebEngineView* view, HelpPages pages)
    : view_(view), pages_(std::move(pages)) {}

void QtWebComponent::navigate(const std::string& address) {
    // A typed text may be a web address, a file address or a path on this computer.
    view_->setUrl(
        QUrl::fromUserInput(FromUtf8(address), QDir::currentPath(), QUrl::AssumeLocalFile));
}

void QtWebComponent::goBack() {
    view_->back();
}
void QtWebComponent::goForward() {
    view_->forward();
}
void QtWebComponent::refresh() {
    view_->reload();
}
void QtWebComponent::goHome() {
    navigate(pages_.home);
}
void QtWebComponent::goSearch() {
    navigate(pages_.search);
}
void QtWebComponent::stop() {
    view_->stop();
}

std::string QtWebComponent::locationName() const {
    const QString title = view_->title();
    return ToUtf8(title.isEmpty() ? view_->url().toString() : title);
}

// --- The window -------------------------------------------------------------------

namespace {

struct ToolButton {
    const char* key;
    QStyle::StandardPixmap icon;
};

constexpr ToolButton Buttons[] = {
    {"Back", QStyle::SP_ArrowBack},   {"Forward", QStyle::SP_ArrowForward},
    {"Stop", QStyle::SP_BrowserStop}, {"Refresh", QStyle::SP_BrowserReload},
    {"Home", QStyle::SP_DirHomeIcon}, {"Search", QStyle::SP_FileDialogContentsView},
};

}  // namespace

BrowserWindow::BrowserWindow(const HelpPages& pages, QWidget* parent)
    : QMainWindow(parent),
      ui_(this),
      // Off the record: nothing of a browsing session is kept between runs.
      profile_(new QWebEngineProfile(this)),
      view_(new QWebEngineView(this)),
      web_(view_, pages),
      model_(web_, *this, ui_) {
    setObjectName("helpBrowser");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 650);

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("fileMenu");
    QAction* open = file->addAction("&Open");
    open->setObjectName("openAction");
    open->setShortcut(QKeySequence("Ctrl+O"));
    QAction* close = file->addAction("&Close");
    close->setObjectName("closeAction");
    connect(open, &QAction::triggered, this, [this] { handle([&] { model_.openFile(); }); });
    connect(close, &QAction::triggered, this, [this] { handle([&] { model_.closeFromMenu(); }); });

    toolBar_ = addToolBar("tbToolBar");
    toolBar_->setObjectName("toolBar");
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolButton& b : Buttons) {
        QAction* a = toolBar_->addAction(style()->standardIcon(b.icon), b.key);
        a->setObjectName(b.key);
        const std::string key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { clickButton(key); });
    }

    auto* central = new QWidget(this);
    central->installEventFilter(this);
    setCentralWidget(central);
    picAddress_ = new QWidget(central);
    picAddress_->setObjectName("addressBar");
    addressCombo_ = new QComboBox(picAddress_);
    addressCombo_->setObjectName("addressField");
    addressCombo_->setEditable(true);
    addressCombo_->setInsertPolicy(QComboBox::NoInsert);
    addressCombo_->setMaxVisibleItems(20);
    // Enter and the choice from the list are the only ways the box navigates;
    // the combo box's own matching of the typed text on leaving it is switched off.
    disconnect(addressCombo_->lineEdit(), &QLineEdit::editingFinished, addressCombo_, nullptr);
    addressCombo_->lineEdit()->installEventFilter(this);
    connect(addressCombo_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.addressBox.text = ToUtf8(text); });
    connect(addressCombo_, &QComboBox::activated, this,
            [this](int index) { handle([&] { model_.setListIndex(index); }); });
    picAddress_->setGeometry(0, 0, width(), addressCombo_->sizeHint().height() + 8);

    view_->setObjectName("pageView");
    view_->setPage(new QWebEnginePage(profile_, view_));
    view_->setParent(central);
    connect(view_, &QWebEngineView::loadStarted, this, [this] { web_.setBusy(true); });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
        web_.setBusy(false);
        handle([&] { model_.downloadComplete(); });
    });
    connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        handle([&] { model_.navigationComplete(ToUtf8(url.toString())); });
    });

    timer_ = new QTimer(this);
    timer_->setObjectName("loadTimer");
    timer_->setInterval(HelpBrowser::TimerInterval);
    connect(timer_, &QTimer::timeout, this, [this] { handle([&] { model_.captionTimerTick(); }); });
}

BrowserWindow::~BrowserWindow() {
    timer_->stop();
    // The page must go before its profile.
    delete view_;
}

void BrowserWindow::open(const std::string& startingAddress) {
    model_.StartingAddress = startingAddress;
    handle([&] { model_.open(); });
}

void BrowserWindow::clickButton(const std::string& key) {
    handle([&] { model_.toolbarButton(key); });
}

void BrowserWindow::showWindow() {
    show();
    CenterOnScreen(this);
}

void BrowserWindow::repaintToolbar() {
    toolBar_->repaint();
}

void BrowserWindow::closeWindow() {
    close();
}

double BrowserWindow::twipsPerPixel() const {
    return 1440.0 / logicalDpiX();
}

double BrowserWindow::innerWidth() const {
    return centralWidget()->width() * twipsPerPixel();
}
double BrowserWindow::innerHeight() const {
    return centralWidget()->height() * twipsPerPixel();
}
double BrowserWindow::addressStripBottom() const {
    return (picAddress_->y() + picAddress_->height()) * twipsPerPixel();
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (picAddress_ && watched == centralWidget() && event->type() == QEvent::Resize) {
        picAddress_->resize(centralWidget()->width(), picAddress_->height());
        handle([&] { model_.layOut(); });
    } else if (addressCombo_ && watched == addressCombo_->lineEdit() &&
               event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            model_.addressBox.text = ToUtf8(addressCombo_->lineEdit()->text());
            handle([&] { model_.addressKeyPressed(HelpBrowser::KeyEnter); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void BrowserWindow::sync() {
    setWindowTitle(FromUtf8(model_.caption));
    if (model_.timerEnabled != timer_->isActive()) {
        if (model_.timerEnabled)
            timer_->start();
        else
            timer_->stop();
    }

    const AddressBox& box = model_.addressBox;
    {
        const QSignalBlocker blockBox(addressCombo_);
        const QSignalBlocker blockEdit(addressCombo_->lineEdit());
        bool same = addressCombo_->count() == static_cast<int>(box.items.size());
        for (int i = 0; same && i < addressCombo_->count(); ++i)
            same = addressCombo_->itemText(i) == FromUtf8(box.items[i]);
        if (!same) {
            addressCombo_->clear();
            for (const std::string& item : box.items) addressCombo_->addItem(FromUtf8(item));
        }
        if (addressCombo_->currentIndex() != box.listIndex)
            addressCombo_->setCurrentIndex(box.listIndex);
        if (addressCombo_->lineEdit()->text() != FromUtf8(box.text))
            addressCombo_->setEditText(FromUtf8(box.text));
    }

    const double tpp = twipsPerPixel();
    const BrowserGeometry& g = model_.geometry;
    const int left = static_cast<int>(g.addressLeft / tpp);
    const int stripBottom = picAddress_->y() + picAddress_->height();
    addressCombo_->setGeometry(left, 4, static_cast<int>(g.addressWidth / tpp),
                               addressCombo_->sizeHint().height());
    view_->setGeometry(left, stripBottom, static_cast<int>(g.viewWidth / tpp),
                       static_cast<int>(g.viewHeight / tpp));
}

}  // namespace ellipton
