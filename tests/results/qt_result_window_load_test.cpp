// The result editor window with a result far longer than one piece of the
// loader (a Varselec result with many combinations): the event loop runs while
// it arrives, and whatever the user does meanwhile sees the whole text.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/results/qt/result_window.h"

namespace ellipton {
namespace {

using testing::FakeUi;
using testing::TempDir;

using testing::NoPrinter;

struct Window {
    TempDir dir;
    SpectrumSet spectra;
    std::string searchText;
    FakeUi ui;
    NoPrinter printer;
    QtFindDialogView find{nullptr};
    ResultEditor model{EditorKind::Results, spectra, searchText, ui, printer, find};
    ResultWindow window{model, nullptr};
    void open(const std::string& name, const std::string& content) {
        ASSERT_TRUE(OpenResultEditor(ui, dir.write(name, content), model));
    }
};

// A result of many pieces whose last line alone holds "Monellin" (with an
// accented name before it, so that byte and character positions differ).
std::string longResult() {
    std::string text = " Removed from each combination: 2; Protéïne\n";
    const std::string line =
        "       1   0.452 0.200 0.000 0.150 0.198   1.000   0.123         1  2  3  4  5\n";
    while (text.size() < 12 * TextLoader::PieceBytes) text += line;
    return text + " Monellin\n";
}

// Runs action from the event loop while the loader is under way.
void duringTheLoad(Window& w, std::function<void()> action) {
    QTimer::singleShot(0, &w.window, [&w, action] {
        ASSERT_TRUE(w.window.textBox()->isReadOnly()) << "the load is over already";
        action();
    });
}

TEST(ResultWindowLoad, ALongResultArrivesWhileTheEventLoopRuns) {
    Window w;
    const std::string text = longResult();
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
    tick.start(0);
    w.open("K5.OUT", text);
    tick.stop();
    EXPECT_GT(turns, 2);
    EXPECT_EQ(w.window.textBox()->toPlainText().toStdString(), text.substr(0, text.size() - 1));
    EXPECT_EQ(w.window.textBox()->textCursor().position(), 0);  // the head in view
    EXPECT_FALSE(w.window.textBox()->isReadOnly());
    EXPECT_FALSE(w.window.textBox()->document()->isUndoAvailable());
    EXPECT_TRUE(w.window.analysisItem()->isVisible());
    EXPECT_EQ(w.window.windowTitle().toStdString(), "Ellipton Editor: " + w.dir.str() + "/K5.OUT");
}

TEST(ResultWindowLoad, FindNextDuringTheLoadSearchesTheWholeText) {
    Window w;
    const std::string text = longResult();
    duringTheLoad(w, [&] {
        w.searchText = "monellin";
        w.window.item(EditorCommand::FindNext)->trigger();
    });
    w.open("K5.OUT", text);
    EXPECT_TRUE(w.ui.messages.empty());
    EXPECT_EQ(w.window.textBox()->textCursor().selectedText(), "Monellin");
    EXPECT_EQ(w.window.textBox()->toPlainText().toStdString(), text.substr(0, text.size() - 1));
}

TEST(ResultWindowLoad, UnloadingTheWindowDuringTheLoadStopsIt) {
    Window w;
    duringTheLoad(w, [&] { w.model.unload(); });  // as the Varselec analysis does
    w.open("K5.OUT", longResult());
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_TRUE(w.window.textBox()->toPlainText().isEmpty());
    EXPECT_FALSE(w.window.textBox()->isReadOnly());
}

TEST(ResultWindowLoad, AnotherResultOpenedDuringTheLoadTakesItsPlace) {
    Window w;
    duringTheLoad(w, [&] { w.open("LYSO.SC3", "Fractions: 0.3\n"); });
    w.open("K5.OUT", longResult());
    EXPECT_EQ(w.window.textBox()->toPlainText(), "Fractions: 0.3");
    EXPECT_EQ(w.window.windowTitle().toStdString(),
              "Ellipton Editor: " + w.dir.str() + "/LYSO.SC3");
    EXPECT_FALSE(w.window.analysisItem()->isVisible());
}

}  // namespace
}  // namespace ellipton
