// The About box and the help browser as windows: start-up order, File > About,
// Help opening independent windows, and the browser on real pages (a local page
// loads, Back and Forward, the address list after navigations, File > Open of an
// image, File > Close).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <functional>

#include "support/fakes.h"
#include "workbench/app/startup.h"
#include "workbench/help/qt/about_box.h"
#include "workbench/help/qt/browser_window.h"
#include "workbench/mainwindow/qt/main_window.h"

namespace ellipton {
namespace {

using testing::TempDir;

// Processes events until pred holds or the time is up.
bool WaitFor(const std::function<bool()>& pred, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

// Runs action on the next modal window once it is up (message box, dialog).
void OnNextModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(w);
        }
    });
    poll->start();
}

std::vector<QWidget*> VisibleTopLevels() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu")) out.push_back(w);
    return out;
}

// A program folder with the shipped DATA.CD, so that the main window loads quietly.
struct ProgramFolder : TempDir {
    ProgramFolder() {
        std::filesystem::copy_file(std::filesystem::path(ELLIPTON_SOURCE_DIR) / "data" / "DATA.CD",
                                   path() / "DATA.CD");
    }
};

TEST(AboutWindow, TheRunStartsWithTheAboutBoxAlone) {
    ProgramFolder dir;
    Startup startup(dir.str());
    startup.begin();
    AboutBox* about = startup.aboutBox();
    ASSERT_TRUE(about);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(startup.mainWindow(), nullptr);
    EXPECT_EQ(VisibleTopLevels(), std::vector<QWidget*>{about});
    EXPECT_EQ(about->windowTitle(), "Enjoy...");
    EXPECT_EQ(about->titleLabel()->text(), "ELLIPTON 2000");
    EXPECT_EQ(about->releaseButton()->text(), "ELLIPTON 2000 release 1.0.4");
    EXPECT_EQ(about->okButton()->text(), "&Ok");

    QTest::mouseClick(about->okButton(), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    ASSERT_TRUE(startup.mainWindow());
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    EXPECT_EQ(startup.mainWindow()->windowTitle(), "ELLIPTON 2000");
}

TEST(AboutWindow, EscapeAnswersAsOk) {
    ProgramFolder dir;
    Startup startup(dir.str());
    startup.begin();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(startup.aboutBox()));
    QTest::keyClick(startup.aboutBox(), Qt::Key_Escape);
    EXPECT_FALSE(startup.aboutBox()->isVisible());
    ASSERT_TRUE(startup.mainWindow());
    EXPECT_TRUE(startup.mainWindow()->isVisible());
}

TEST(AboutWindow, FileAboutShowsItAgainAndOkKeepsTheMainWindow) {
    ProgramFolder dir;
    Startup startup(dir.str());
    startup.begin();
    QTest::mouseClick(startup.aboutBox()->okButton(), Qt::LeftButton);
    MainWindow* main = startup.mainWindow();
    ASSERT_TRUE(main);

    QString seenTitle;
    OnNextModal([&](QWidget* w) {
        seenTitle = w->windowTitle();
        auto* about = qobject_cast<AboutBox*>(w);
        if (about)
            QTest::mouseClick(about->okButton(), Qt::LeftButton);
        else
            w->close();
    });
    main->fileItem(9)->trigger();  // "&About..."
    EXPECT_EQ(seenTitle, "Enjoy...");
    EXPECT_TRUE(main->isVisible());
}

TEST(AboutWindow, ReleaseButtonShowsTheCredits) {
    AboutBox about([] {});
    about.show();
    QString title, text;
    OnNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            title = box->windowTitle();
            text = box->text();
        }
        w->close();
    });
    QTest::mouseClick(about.releaseButton(), Qt::LeftButton);
    EXPECT_EQ(title, "ELLIPTON 2000");
    EXPECT_TRUE(text.startsWith("ELLIPTON 2000"));
    EXPECT_TRUE(text.contains("Lees"));
    EXPECT_EQ(text.count('\n'), static_cast<int>(CreditLines().size()) - 1);
}

TEST(HelpMenu, EveryUseOpensAnotherWindow) {
    ProgramFolder dir;
    MainWindow main(dir.str());
    main.show();
    main.openHelp();
    main.openHelp();
    std::vector<QPointer<BrowserWindow>> browsers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<BrowserWindow*>(w)) browsers.emplace_back(b);
    ASSERT_EQ(browsers.size(), 2u);
    const std::string home = DefaultHelpPages(dir.str()).home;
    for (auto& b : browsers) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->model().StartingAddress, home);
        EXPECT_EQ(b->model().addressBox.items.front(), home);
    }
    // Each window keeps its own list.
    browsers[0]->model().addressBox.items.push_back("only in the first");
    EXPECT_EQ(browsers[1]->model().addressBox.items.size(), 1u);
    for (auto& b : browsers) b->close();
    EXPECT_TRUE(WaitFor([&] { return !browsers[0] && !browsers[1]; }));
}

// Two linked pages in a temporary folder.
struct Pages : TempDir {
    std::string a = write("a.html",
                          "<html><head><title>Page A</title></head>"
                          "<body><a id='next' href='b.html'>to B</a></body></html>");
    std::string b =
        write("b.html", "<html><head><title>Page B</title></head><body>B</body></html>");
};

struct Browser {
    Pages pages;
    QPointer<BrowserWindow> window;
    std::unique_ptr<QSignalSpy> loads;
    int navigations = 0;  // navigation requests the page received
    Browser() {
        window = new BrowserWindow(HelpPages{FileAddress(pages.a), FileAddress(pages.b)});
        loads = std::make_unique<QSignalSpy>(window->view(), &QWebEngineView::loadStarted);
        QObject::connect(window->view()->page(), &QWebEnginePage::navigationRequested,
                         [this](QWebEngineNavigationRequest&) { ++navigations; });
        window->open(FileAddress(pages.a));
    }
    ~Browser() {
        if (window) window->close();
        WaitFor([&] { return window.isNull(); }, 2000);
    }
    bool waitCaption(const QString& caption) {
        return WaitFor(
            [&] { return window->windowTitle() == caption && !window->timer()->isActive(); });
    }
    QStringList list() const {
        QStringList items;
        for (int i = 0; i < window->addressBox()->count(); ++i)
            items << window->addressBox()->itemText(i);
        return items;
    }
};

TEST(BrowserWindow, ALocalPageLoads) {
    Browser b;
    ASSERT_TRUE(b.waitCaption("Page A"));
    EXPECT_EQ(b.list(), QStringList{FromUtf8(FileAddress(b.pages.a))});
    EXPECT_EQ(b.window->addressBox()->currentText(), FromUtf8(FileAddress(b.pages.a)));
    EXPECT_EQ(b.loads->count(), 1);
}

TEST(BrowserWindow, BackAndForwardMoveThroughTwoPages) {
    Browser b;
    ASSERT_TRUE(b.waitCaption("Page A"));
    const QString a = FromUtf8(FileAddress(b.pages.a)), bb = FromUtf8(FileAddress(b.pages.b));

    // Typed into the address box and entered.
    QLineEdit* edit = b.window->addressBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, FromUtf8(b.pages.b));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(b.waitCaption("Page B"));
    // Only the page's address joins the list; the typed path does not.
    EXPECT_EQ(b.list(), (QStringList{bb, a}));

    b.window->clickButton("Back");
    ASSERT_TRUE(b.waitCaption("Page A"));
    EXPECT_EQ(b.list(), (QStringList{a, bb}));
    EXPECT_EQ(b.window->addressBox()->currentText(), a);

    b.window->clickButton("Forward");
    ASSERT_TRUE(b.waitCaption("Page B"));
    EXPECT_EQ(b.list(), (QStringList{bb, a}));
    // One load per navigation: reordering the list after each one started none.
    QTest::qWait(100);
    EXPECT_EQ(b.loads->count(), 4);
    EXPECT_EQ(b.navigations, 4);
}

TEST(BrowserWindow, ChoosingFromTheListNavigatesOnce) {
    Browser b;
    ASSERT_TRUE(b.waitCaption("Page A"));
    b.window->clickButton("Search");  // the search page of this window is page B
    ASSERT_TRUE(b.waitCaption("Page B"));
    ASSERT_EQ(b.list().size(), 2);
    emit b.window->addressBox()->activated(1);  // the user picks page A from the list
    ASSERT_TRUE(b.waitCaption("Page A"));
    EXPECT_EQ(b.list().front(), FromUtf8(FileAddress(b.pages.a)));
    EXPECT_EQ(b.list().size(), 2);
    b.window->clickButton("Home");
    EXPECT_TRUE(WaitFor([&] { return b.loads->count() == 4; }));
    QTest::qWait(200);
    EXPECT_EQ(b.loads->count(), 4);
}

TEST(BrowserWindow, FileOpenShowsALocalImage) {
    Browser b;
    ASSERT_TRUE(b.waitCaption("Page A"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string png = (b.pages.path() / "spectrum.png").string();
    ASSERT_TRUE(image.save(FromUtf8(png)));

    QString filters;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        filters = dialog->nameFilters().join(";;");
        // As a user does: go to the folder, type the name.
        dialog->setDirectory(FromUtf8(b.pages.str()));
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("spectrum.png");
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    b.window->findChild<QAction*>("openAction")->trigger();
    EXPECT_TRUE(filters.startsWith("HTML files(*.html) (*.htm*);;Image files GIF (*.gif) (*.gif)"));
    EXPECT_TRUE(
        WaitFor([&] { return b.window->view()->url() == QUrl::fromLocalFile(FromUtf8(png)); }));
    EXPECT_TRUE(WaitFor([&] { return b.window->windowTitle().startsWith("spectrum.png"); }));
    EXPECT_EQ(b.list().front(), QUrl::fromLocalFile(FromUtf8(png)).toString());
}

TEST(BrowserWindow, FileCloseClosesOnlyThisWindow) {
    Browser first, second;
    first.window->findChild<QAction*>("closeAction")->trigger();
    EXPECT_TRUE(WaitFor([&] { return first.window.isNull(); }));
    EXPECT_TRUE(second.window && second.window->isVisible());
}

}  // namespace
}  // namespace ellipton
