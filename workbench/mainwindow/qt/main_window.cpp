// The main window: menus, the drawing surface and the close question.
#include "workbench/mainwindow/qt/main_window.h"

#include <algorithm>
#include <cmath>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>

#include "cli/best_row.h"
#include "workbench/estimate/qt/best_estimate_window.h"
#include "workbench/figure/qt/figure_dialog.h"
#include "workbench/figure/qt/figure_painter.h"
#include "workbench/help/qt/about_box.h"
#include "workbench/help/qt/browser_window.h"
#include "workbench/mainwindow/qt/fit_drivers.h"
#include "workbench/mainwindow/qt/settings_store.h"
#include "workbench/plot/qt/plot_view.h"
#include "workbench/processing/process_session.h"
#include "workbench/processing/qt/process_dialog.h"
#include "workbench/spectra/formats/file_text.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/stability/qt/unfolding_window.h"
#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/startup.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

MainWindow::MainWindow(const std::string& appDir, QWidget* parent)
    : QMainWindow(parent),
      programDir_(appDir),
      ui_(this),
      unitDialog_(this),
      seriesChoice_(this),
      fileMenu_(spectra_, menus_, ui_, unitDialog_, *this, &seriesChoice_),
      spectraCommands_(spectra_, menus_, ui_, *this),
      spectrumSaving_(spectra_, ui_) {
    setObjectName("mainWindow");
    plot_ = new PlotView(this);
    setCentralWidget(plot_);
    printer_ = std::make_unique<QtPrinter>(this, ui_);
    plotWindowView_ = std::make_unique<QtPlotWindowView>(this, plot_);
    plotWindow_ = std::make_unique<PlotWindow>(spectra_, menus_, ui_, plot_->canvas(), *printer_,
                                               *plotWindowView_);
    resolveFontFamilies();
    plot_->onResize = [this] { redrawPlot(); };
    plot_->onMousePress = [this](double x) { plotWindow_->mousePressed(x); };
    plot_->onMouseMove = [this](bool held, double x) { plotWindow_->mouseDragged(held, x); };
    plot_->onKeyPress = [this](CursorKey key, KeyModifiers modifiers) {
        plotWindow_->keyPressed(key, modifiers);
    };
    // A double click on a legend entry renames it; elsewhere it widens the window.
    plot_->onDoubleClick = [this](double x, double y) {
        const int s = spectraCommands_.available() ? plotWindow_->legendSlotAt(x, y) : 0;
        if (s != 0)
            handle([&] { spectraCommands_.rename(s); });
        else
            plotWindow_->doubleClicked();
    };
    plot_->onPressTaken = [this](double x, double y, bool contextButton, QPoint globalPos) {
        return legendPressed(x, y, contextButton, globalPos);
    };
    setAcceptDrops(true);
    resize(DefaultSize);

    referenceSets_ = std::make_unique<refsets::ReferenceSetSession>(appDir);
    buildFileMenu();
    buildSpectraMenu();
    buildSettingsMenu();
    buildFitMenu();
    buildHelpMenu();

    StartWorkbench(*basis_, menus_, ui_, appDir);
    move(x(), 0);
    syncMenus();
}

MainWindow::~MainWindow() {
    // A best estimate still running works on its own copy; it ends before its thread goes.
    if (bestEstimateRun_) bestEstimateRun_->wait();
}

// Courier New is often missing: the font dialogs start at the font in use.
void MainWindow::resolveFontFamilies() {
    PlotAppearance& look = plotWindow_->appearance();
    look.screenFont.name = ToUtf8(QFontInfo(ToQFont(look.screenFont)).family());
    look.printerFont.name = ToUtf8(QFontInfo(ToQFont(look.printerFont)).family());
    printer_->setFont(look.printerFont);
}

// --- Settings that stay --------------------------------------------------------

void MainWindow::keepSettingsIn(std::unique_ptr<QSettings> store) {
    settingsStore_ = std::move(store);
    const KeptSettings kept = FromSettingsMap(ReadSettingsMap(*settingsStore_));
    ApplySettings(kept, spectra_, choices_, menus_, plotWindow_->appearance());
    referenceSetMenu_->restore(kept.methods.referenceSet);
    resolveFontFamilies();
    ui_.setLastFolder(kept.lastFolder);
    // A geometry the toolkit cannot read leaves the window at its default place.
    restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(kept.windowGeometry)));
    handle([&] { redrawPlot(); });
}

void MainWindow::saveSettings() {
    if (!settingsStore_) return;
    KeptSettings kept = CurrentSettings(spectra_, choices_, menus_, plotWindow_->appearance());
    kept.methods.referenceSet = referenceSetMenu_->choice();
    kept.lastFolder = ui_.lastFolder();
    kept.windowGeometry = saveGeometry().toBase64().toStdString();
    WriteSettingsMap(*settingsStore_, ToSettingsMap(kept));
    // A FormatError is the damaged file read at the start, which this write replaces.
    if (settingsStore_->status() == QSettings::AccessError && !settingsUnsavedTold_) {
        settingsUnsavedTold_ = true;  // once a run: the next command would fail alike
        ui_.message(
            "The settings could not be saved in " + ToUtf8(settingsStore_->fileName()) + ".",
            MsgIcon::Exclamation);
    }
}

void MainWindow::restoreDefaultSettings() {
    if (ui_.message(RestoreDefaultsQuestion, MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    ApplySettings(KeptSettings{}, spectra_, choices_, menus_, plotWindow_->appearance());
    referenceSets_->choose({});
    resolveFontFamilies();
    ui_.setLastFolder({});
    resize(DefaultSize);
    redrawPlot();
}

// --- Menus ------------------------------------------------------------------

void MainWindow::buildFileMenu() {
    fileMenu_q_ = menuBar()->addMenu("&File");
    fileMenu_q_->setObjectName("fileMenu");
    for (int i = 0; i < 10; ++i) {
        const FileMenuEntry& entry = FileMenu::Entries[static_cast<std::size_t>(i)];
        const std::string caption = entry.caption;
        if (caption.empty()) continue;
        if (caption == "-") {
            fileItems_[i] = fileMenu_q_->addSeparator();
            continue;
        }
        if (entry.command == FileCommand::Print) {
            QMenu* print = fileMenu_q_->addMenu(FromUtf8(caption));
            fileItems_[i] = print->menuAction();
            QAction* bitmap = print->addAction("&Bitmap");
            connect(bitmap, &QAction::triggered, this, [this] { printBitmap(); });
            QMenu* vector = print->addMenu("&Vector");
            QAction* full = vector->addAction("&Full size");
            QAction* half = vector->addAction("&Half size");
            connect(full, &QAction::triggered, this, [this] { printVector(1); });
            connect(half, &QAction::triggered, this, [this] { printVector(2); });
            QAction* figure = print->addAction("F&igure...");
            figure->setObjectName("printFigure");
            connect(figure, &QAction::triggered, this, [this] { printFigure(); });
            // How the plot's pages come out; kept until changed.
            print->addSeparator();
            landscape_ = print->addAction("&Landscape");
            landscape_->setObjectName("landscape");
            landscape_->setCheckable(true);
            connect(landscape_, &QAction::toggled, this, [this](bool on) {
                plotWindow_->appearance().pageOrientation =
                    on ? PageOrientation::Landscape : PageOrientation::Portrait;
            });
            creditLine_ = print->addAction("C&redit line");
            creditLine_->setObjectName("creditLine");
            creditLine_->setCheckable(true);
            connect(creditLine_, &QAction::toggled, this,
                    [this](bool on) { plotWindow_->appearance().printCredit = on; });
            continue;
        }
        QAction* a = fileMenu_q_->addAction(FromUtf8(caption));
        a->setShortcut(QKeySequence(entry.shortcut));
        const FileCommand command = entry.command;
        connect(a, &QAction::triggered, this, [this, command] { runFileCommand(command); });
        fileItems_[i] = a;
        if (command == FileCommand::Open) {
            saveSpectrum_ = fileMenu_q_->addAction("Save spectrum &as...");
            saveSpectrum_->setObjectName("saveSpectrum");
            // Spelled out: the desktop's SaveAs binding is empty on some platforms.
            saveSpectrum_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
            connect(saveSpectrum_, &QAction::triggered, this,
                    [this] { handle([&] { spectrumSaving_.saveSpectrum(); }); });
            exportSpectra_ = fileMenu_q_->addAction("E&xport visible spectra...");
            exportSpectra_->setObjectName("exportSpectra");
            connect(exportSpectra_, &QAction::triggered, this,
                    [this] { handle([&] { spectrumSaving_.exportVisibleSpectra(); }); });
        }
        if (command == FileCommand::SavePicture) {
            // The figure for a publication follows the window's picture.
            exportFigure_ = fileMenu_q_->addAction("&Export figure...");
            exportFigure_->setObjectName("exportFigure");
            exportFigure_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
            connect(exportFigure_, &QAction::triggered, this, [this] { exportFigure(); });
        }
    }
    recentSeparator_ = fileMenu_q_->addSeparator();
}

namespace {
// A menu caption showing text as it is: "&" would mark a shortcut key.
QString Literal(const std::string& text) {
    return FromUtf8(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

void MainWindow::buildSpectraMenu() {
    spectraMenu_ = menuBar()->addMenu("S&pectra");
    spectraMenu_->setObjectName("spectraMenu");
    spectrumGroup_ = new QActionGroup(this);
    spectrumGroup_->setExclusive(true);
    for (int s = 1; s <= SpectrumSet::Capacity; ++s) {
        QAction* a = spectraMenu_->addAction(QString());
        a->setCheckable(true);
        a->setVisible(false);
        spectrumGroup_->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, s] { handle([&] { spectraCommands_.choose(s); }); });
        spectrumItems_[static_cast<std::size_t>(s - 1)] = a;
    }
    spectraMenu_->addSeparator();
    nextSpectrum_ = spectraMenu_->addAction("&Next spectrum");
    nextSpectrum_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextSpectrum_, &QAction::triggered, this,
            [this] { handle([&] { spectraCommands_.chooseNext(); }); });
    previousSpectrum_ = spectraMenu_->addAction("&Previous spectrum");
    previousSpectrum_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousSpectrum_, &QAction::triggered, this,
            [this] { handle([&] { spectraCommands_.choosePrevious(); }); });
    hideSpectrum_ = spectraMenu_->addAction("&Hide spectrum");
    hideSpectrum_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(hideSpectrum_, &QAction::triggered, this,
            [this] { handle([&] { spectraCommands_.toggleHidden(spectra_.analysedSlot()); }); });
    renameSpectrum_ = spectraMenu_->addAction("Re&name legend entry...");
    renameSpectrum_->setShortcut(QKeySequence(Qt::Key_F2));
    connect(renameSpectrum_, &QAction::triggered, this,
            [this] { handle([&] { spectraCommands_.rename(spectra_.analysedSlot()); }); });
    removeSpectrum_ = spectraMenu_->addAction("&Remove spectrum");
    removeSpectrum_->setShortcut(QKeySequence::Delete);
    connect(removeSpectrum_, &QAction::triggered, this,
            [this] { handle([&] { spectraCommands_.remove(spectra_.analysedSlot()); }); });
    spectraMenu_->addSeparator();
    processSpectrum_ = spectraMenu_->addAction("Pro&cess...");
    processSpectrum_->setObjectName("processSpectrum");
    connect(processSpectrum_, &QAction::triggered, this, [this] { handle([&] { process(); }); });
    // The series the active spectrum belongs to, read whole from its file.
    unfolding_ = spectraMenu_->addAction("&Unfolding...");
    unfolding_->setObjectName("unfolding");
    connect(unfolding_, &QAction::triggered, this,
            [this] { openUnfolding(spectra_.analysed().sourcePath); });
}

void MainWindow::process() {
    const std::string path = spectra_.analysed().sourcePath;
    if (path.empty()) {
        ui_.message("The active spectrum was made by the workbench: process its raw files instead.",
                    MsgIcon::Information);
        return;
    }
    std::unique_ptr<ProcessSession> session;
    try {
        session = std::make_unique<ProcessSession>(
            path, [](const std::string& p) { return DecodedText(ReadSpectrumFileBytes(p)); });
    } catch (const std::runtime_error& e) {
        ui_.message(std::string("The active spectrum cannot be processed: ") + e.what(),
                    MsgIcon::Exclamation);
        return;
    }
    ProcessDialog dialog(*session, ui_, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.processed()) return;
    fileMenu_.addProcessed(*dialog.processed());
}

void MainWindow::syncSpectraMenu() {
    const SpectrumSet& set = spectra_;
    const bool available = spectraCommands_.available();
    spectraMenu_->menuAction()->setEnabled(available);
    for (int s = 1; s <= SpectrumSet::Capacity; ++s) {
        QAction* a = spectrumItem(s);
        const bool inSet = s <= set.count();
        a->setVisible(inSet);
        if (!inSet) continue;
        a->setText(Literal(spectraCommands_.itemCaption(s)));
        a->setChecked(s == set.analysedSlot());
    }
    const bool activeHidden = set.analysedSlot() >= 1 && set.analysed().hidden;
    hideSpectrum_->setText(activeHidden ? "S&how spectrum" : "&Hide spectrum");
    for (QAction* a : {nextSpectrum_, previousSpectrum_, hideSpectrum_, renameSpectrum_,
                       removeSpectrum_, unfolding_})
        a->setEnabled(available);
    processSpectrum_->setEnabled(available);
}

QMenu* MainWindow::legendMenu(int s) {
    auto* menu = new QMenu(this);
    menu->setObjectName("legendMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* active = menu->addAction("Make &active");
    active->setCheckable(true);
    active->setChecked(s == spectra_.analysedSlot());
    connect(active, &QAction::triggered, this,
            [this, s] { handle([&] { spectraCommands_.choose(s); }); });
    QAction* hide = menu->addAction(spectra_.slot(s).hidden ? "S&how" : "&Hide");
    connect(hide, &QAction::triggered, this,
            [this, s] { handle([&] { spectraCommands_.toggleHidden(s); }); });
    QAction* rename = menu->addAction("Re&name...");
    connect(rename, &QAction::triggered, this,
            [this, s] { handle([&] { spectraCommands_.rename(s); }); });
    QAction* remove = menu->addAction("&Remove");
    connect(remove, &QAction::triggered, this,
            [this, s] { handle([&] { spectraCommands_.remove(s); }); });
    return menu;
}

bool MainWindow::legendPressed(double x, double y, bool contextButton, QPoint globalPos) {
    if (!spectraCommands_.available()) return false;
    const int s = plotWindow_->legendSlotAt(x, y);
    if (s == 0) return false;
    if (contextButton)
        legendMenu(s)->popup(globalPos);
    else
        handle([&] { spectraCommands_.choose(s); });
    return true;
}

void MainWindow::buildSettingsMenu() {
    QMenu* settings = menuBar()->addMenu("&Settings");
    settings->setObjectName("settingsMenu");
    colorsMenu_ = settings->addMenu("&Colors");
    settingsItems_[0] = colorsMenu_->menuAction();
    DisplaySettings& display = plotWindow_->settings();
    const std::pair<const char*, void (DisplaySettings::*)()> colors[3] = {
        {"&BackColor", &DisplaySettings::chooseBackColor},
        {"&ForeColor", &DisplaySettings::chooseForeColor},
        {"&Defaults", &DisplaySettings::restoreDefaultColors}};
    for (const auto& [caption, change] : colors) {
        QAction* a = colorsMenu_->addAction(caption);
        connect(a, &QAction::triggered, this,
                [this, &display, change] { handle([&] { (display.*change)(); }); });
    }
    colorSeparator_ = colorsMenu_->addSeparator();
    QMenu* theme = settings->addMenu("&Theme");
    theme->setObjectName("themeMenu");
    auto* themes = new QActionGroup(theme);
    for (std::size_t i = 0; i < PlotThemes.size(); ++i) {
        const PlotTheme t = PlotThemes[i];
        themeItems_[i] = theme->addAction(ThemeCaption(t));
        themeItems_[i]->setCheckable(true);
        themes->addAction(themeItems_[i]);
        connect(themeItems_[i], &QAction::triggered, this,
                [this, t] { handle([&] { plotWindow_->settings().setTheme(t); }); });
    }
    QMenu* lines = settings->addMenu("&Linewidth");
    settingsItems_[1] = lines->menuAction();
    for (int i = 1; i <= 4; ++i) {
        QAction* a = lines->addAction(QString::number(i));
        connect(a, &QAction::triggered, this,
                [this, i] { handle([&] { plotWindow_->settings().setLineWidth(i); }); });
    }
    settingsItems_[2] = settings->addAction("&Hide cursor");
    connect(settingsItems_[2], &QAction::triggered, this,
            [this] { handle([&] { plotWindow_->toggleCursor(); }); });
    settingsItems_[3] = settings->addSeparator();
    QMenu* font = settings->addMenu("&Font");
    settingsItems_[4] = font->menuAction();
    QAction* screen = font->addAction("&Screen");
    QAction* printer = font->addAction("&Printer");
    connect(screen, &QAction::triggered, this,
            [this] { handle([&] { plotWindow_->settings().chooseScreenFont(); }); });
    connect(printer, &QAction::triggered, this,
            [this] { handle([&] { plotWindow_->settings().choosePrinterFont(); }); });
    settingsItems_[5] = settings->addAction("&Printer");
    connect(settingsItems_[5], &QAction::triggered, this,
            [this] { handle([&] { plotWindow_->printing().printerSetup(); }); });
    settings->addSeparator();
    restoreDefaults_ = settings->addAction("Restore &defaults...");
    restoreDefaults_->setObjectName("restoreDefaults");
    connect(restoreDefaults_, &QAction::triggered, this,
            [this] { handle([&] { restoreDefaultSettings(); }); });
}

void MainWindow::buildFitMenu() {
    fitMenu_ = menuBar()->addMenu("F&it");
    fitMenu_->setObjectName("fitMenu");
    for (std::size_t i = 0; i < FitMenuItems.size(); ++i) {
        const FitMenuItem& item = FitMenuItems[i];
        if (item.separatorBefore) fitMenu_->addSeparator();
        QAction* a = fitMenu_->addAction(item.caption);
        const FitCommand command = item.command;
        connect(a, &QAction::triggered, this, [this, command] { runFitCommand(command); });
        fitItems_[i] = a;
    }
    fitMenu_->addSeparator();
    bestEstimate_ = fitMenu_->addAction("&Best estimate...");
    bestEstimate_->setObjectName("bestEstimate");
    connect(bestEstimate_, &QAction::triggered, this, [this] { openBestEstimate(); });
    buildReferenceSetMenu();

    findDialog_ = std::make_unique<QtFindDialogView>(this);
    resultsEditor_ = std::make_unique<ResultEditor>(
        EditorKind::Results, spectra_, editorSearchText_, ui_, *printer_, *findDialog_);
    listingEditor_ = std::make_unique<ResultEditor>(
        EditorKind::Listing, spectra_, editorSearchText_, ui_, *printer_, *findDialog_);
    frmeditorres_ = std::make_unique<ResultWindow>(*resultsEditor_, nullptr);
    result_ = std::make_unique<ResultWindow>(*listingEditor_, nullptr);
    // FIT.VAL is the user's: the program folder may be read-only and shared.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    fitDispatcher_ = std::make_unique<FitMenu>(spectra_, *basis_, choices_, programDir_, ui_,
                                               *resultsEditor_, ToUtf8(dataDir));
    DriverContext context{spectra_,
                          menus_,
                          choices_,
                          programDir_,
                          ui_,
                          processes_,
                          *resultsEditor_,
                          [this] { syncMenus(); },
                          referenceSets_.get()};
    drivers_ = std::make_unique<FitDrivers>(this, std::move(context), *resultsEditor_,
                                            *listingEditor_, *fitDispatcher_);
}

void MainWindow::buildReferenceSetMenu() {
    referenceSetMenu_ = std::make_unique<ReferenceSetMenu>(ui_, *referenceSets_);
    fitMenu_->addSeparator();
    QMenu* sets = fitMenu_->addMenu("&Reference set");
    sets->setObjectName("referenceSetMenu");
    referenceSetMenuWidget_ = sets;
    auto* group = new QActionGroup(sets);
    for (const ReferenceSetItem& item : ReferenceSetItems) {
        QAction* a = sets->addAction(item.caption);
        a->setCheckable(true);
        group->addAction(a);
        const refsets::SetKind kind = item.kind;
        connect(a, &QAction::triggered, this,
                [this, kind] { handle([&] { referenceSetMenu_->choose(kind); }); });
        referenceSetItems_[static_cast<std::size_t>(kind)] = a;
    }
    referenceSetStatus_ = new QLabel(this);
    referenceSetStatus_->setObjectName("referenceSetStatus");
    statusBar()->addPermanentWidget(referenceSetStatus_);
}

void MainWindow::buildHelpMenu() {
    QAction* help = menuBar()->addAction("&Help");
    help->setObjectName("helpMenu");
    connect(help, &QAction::triggered, this, [this] { openHelp(); });
}

void MainWindow::syncMenus() {
    const MenuState& m = menus_;
    setWindowTitle(FromUtf8(m.caption));
    fileItems_[0]->setEnabled(m.newSetAvailable());
    fileItems_[1]->setEnabled(m.openAvailable());
    fileItems_[2]->setEnabled(m.printEnabled);
    fileItems_[3]->setEnabled(m.copyEnabled);
    fileItems_[4]->setEnabled(m.saveImageEnabled);
    exportFigure_->setEnabled(m.saveImageEnabled);  // with Save image: a picture is shown
    saveSpectrum_->setEnabled(m.saveImageEnabled);
    exportSpectra_->setEnabled(m.saveImageEnabled);
    settingsItems_[2]->setEnabled(m.cursorItemEnabled);
    settingsItems_[2]->setText(FromUtf8(m.cursorItemCaption));
    const PlotAppearance& look = plotWindow_->appearance();
    for (std::size_t i = 0; i < PlotThemes.size(); ++i)
        themeItems_[i]->setChecked(look.theme == PlotThemes[i]);
    landscape_->setChecked(look.pageOrientation == PageOrientation::Landscape);
    creditLine_->setChecked(look.printCredit);
    for (const ReferenceSetItem& item : ReferenceSetItems)
        referenceSetItem(item.kind)->setChecked(referenceSetMenu_->checked() == item.kind);
    referenceSetStatus_->setText(FromUtf8(referenceSetMenu_->statusText()));
    fitMenu_->menuAction()->setEnabled(m.fitAvailable());
    fitMenu_->setEnabled(m.fitAvailable());
    fitItem(FitCommand::LeastSquares)->setEnabled(m.leastSquaresEnabled);
    for (QAction* recent : recentItems_) recent->setEnabled(m.recentFilesAvailable());
    syncSpectraMenu();

    recentSeparator_->setVisible(m.recentSeparatorVisible);
    while (recentItems_.size() < m.recentFiles.size()) {
        const int index = static_cast<int>(recentItems_.size()) + 1;
        QAction* a =
            fileMenu_q_->addAction(QString::fromLocal8Bit(m.recentFiles[index - 1].c_str()));
        connect(a, &QAction::triggered, this, [this, index] { openRecent(index); });
        a->setEnabled(m.recentFilesAvailable());
        recentItems_.push_back(a);
    }
    colorSeparator_->setVisible(m.colorSeparatorVisible);
    while (colorEntryItems_.size() < m.colorEntries.size()) {
        const int index = static_cast<int>(colorEntryItems_.size()) + 1;
        QAction* a =
            colorsMenu_->addAction(QString::fromLocal8Bit(m.colorEntries[index - 1].c_str()));
        connect(a, &QAction::triggered, this, [this, index] {
            handle([&] { plotWindow_->settings().chooseCurveColor(index); });
        });
        colorEntryItems_.push_back(a);
    }
}

// --- File menu ----------------------------------------------------------------

void MainWindow::runFileCommand(FileCommand command) {
    handle([&] { fileMenu_.run(command); });
}

void MainWindow::openRecent(int n) {
    handle([&] { fileMenu_.openRecent(n); });
}

void MainWindow::openDroppedFiles(const std::vector<std::string>& paths) {
    handle([&] { fileMenu_.openDropped(paths); });
}

namespace {
// The local files among what is dragged, in their order.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toLocal8Bit().toStdString());
    return paths;
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (menus_.openAvailable() && !LocalFiles(e->mimeData()).empty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    const std::vector<std::string> paths = LocalFiles(e->mimeData());
    if (paths.empty()) return;
    e->acceptProposedAction();
    // The drag's source waits for the drop to end; the files open after it,
    // as any question they raise may take the user a while.
    QMetaObject::invokeMethod(
        this, [this, paths] { openDroppedFiles(paths); }, Qt::QueuedConnection);
}

void MainWindow::unloadAllAndEnd() {
    ending_ = true;
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this) (*it)->close();
    close();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!ending_ && ConfirmQuit(ui_, UnloadMode::ControlMenu)) {
        e->ignore();
        return;
    }
    ending_ = true;
    saveSettings();  // the window's place as the user leaves it
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    e->accept();
    QApplication::quit();
}

// --- Plot, cursor, settings, printing and export ----------------------------------

void MainWindow::redrawPlot() {
    plotWindow_->redrawUnzoomed();
}

void MainWindow::redrawKeepingZoom() {
    plotWindow_->redraw();
}

void MainWindow::clearSurface() {
    plot_->canvas().clear();
    plot_->canvas().refresh();
}

void MainWindow::printBitmap() {
    printer_->setPdfNameProposal(WithoutExtension(spectra_.analysed().sourcePath) + ".pdf");
    handle([&] { plotWindow_->printing().printBitmap(); });
}

void MainWindow::printVector(double divisor) {
    printer_->setPdfNameProposal(WithoutExtension(spectra_.analysed().sourcePath) + ".pdf");
    handle([&] { plotWindow_->printing().printVector(divisor); });
}

void MainWindow::copyPicture() {
    plotWindow_->imageExport().copyPicture();
}

void MainWindow::savePicture() {
    plotWindow_->imageExport().savePicture();
}

void MainWindow::exportFigure() {
    FileDialogRequest request;
    request.title = FigureTitle;
    request.filter = FigureFilter;
    request.fileName = ProposedFigureName(spectra_.analysed().sourcePath, lastFormat_);
    const std::string chosen = WithFigureExtension(ui_.saveFileDialog(request), 1);
    if (chosen.empty()) return;  // cancelled
    if (auto format = FigureFormatOf(chosen)) lastFormat_ = *format;
    const auto figure = askFigure();
    if (!figure) return;
    if (auto error = figure::WriteFigureFile(chosen, figure->content, figure->style))
        ui_.message(*error, MsgIcon::Exclamation);
}

void MainWindow::printFigure() {
    const auto figure = askFigure();
    if (!figure) return;
    figure::FigureDrawing drawing;
    try {
        drawing = figure::LayOutWithQt(figure->content, figure->style);
    } catch (const figure::FigureError& e) {
        ui_.message(e.what(), MsgIcon::Exclamation);
        return;
    }
    printer_->setPdfNameProposal(WithoutExtension(spectra_.analysed().sourcePath) + ".pdf");
    printer_->printPainted(
        [&](QPainter& painter, double dpi) { figure::PaintFigure(painter, drawing, dpi / 72.0); },
        PageOrientation::Portrait);
}

std::optional<MainWindow::Figure> MainWindow::askFigure() {
    const auto zoomed = zoomedRange();
    const auto choices = figure::FigureDialog::ask(lastFigure_, zoomed, this);
    if (!choices) return std::nullopt;
    lastFigure_ = *choices;
    try {
        return Figure{figure::SpectraFigure(figure::DrawnSpectra(spectra_),
                                            figure::OptionsOf(*choices, zoomed)),
                      figure::StyleForWidth(choices->widthCm, choices->dpi)};
    } catch (const figure::FigureError& e) {
        ui_.message(e.what(), MsgIcon::Exclamation);
        return std::nullopt;
    }
}

std::optional<figure::AxisRange> MainWindow::zoomedRange() const {
    const PlotZoom& zoom = plotWindow_->zoom();
    const PlotGeometry& g = plotWindow_->geometry();
    if (zoom.x == 1 || g.positions() < 2) return std::nullopt;
    // The frame's left side stands at position pan, and position p is
    // wavelength wlMin + p - 1; whole nanometres that hold what is shown.
    const double first = g.wlMin - 1 + zoom.pan;
    const double last = first + VisiblePositions(g.positions(), zoom.x);
    return figure::AxisRange{std::max<double>(g.wlMin, std::floor(first)),
                             std::min<double>(g.wlMax, std::ceil(last))};
}

// --- Fit menu -----------------------------------------------------------------

QAction* MainWindow::fitItem(FitCommand command) const {
    for (std::size_t i = 0; i < FitMenuItems.size(); ++i)
        if (FitMenuItems[i].command == command) return fitItems_[i];
    return nullptr;
}

void MainWindow::runFitCommand(FitCommand command) {
    handle([&] { fitDispatcher_->run(command); });
}

void MainWindow::openBestEstimate() {
    if (spectra_.count() == 0 || bestEstimateRun_) return;
    // The programs run on a copy of the spectrum away from the window's
    // thread, so that the window stays usable; the item waits for them.
    bestEstimate_->setEnabled(false);
    // The set stays while the programs learn from it: another one chosen
    // meanwhile could replace it.
    referenceSetMenuWidget_->setEnabled(false);
    const QString label = FromUtf8(figure::LegendEntry(spectra_.analysed(), false));
    auto comparison = std::make_shared<estimate::MethodComparison>();
    auto failure = std::make_shared<std::string>();
    refsets::PreparedSet* set = &referenceSets_->current();
    bestEstimateRun_ = QThread::create([spectrum = spectra_.analysed(),
                                        basis = std::shared_ptr<const BasisSpectra>(basis_),
                                        programDir = programDir_, set, comparison, failure] {
        try {
            *comparison = cli::CompareMethods(spectrum, basis, programDir, set);
        } catch (const std::exception& e) {  // told to the user below, once
            *failure = e.what();
        }
    });
    bestEstimateRun_->setParent(this);
    connect(bestEstimateRun_, &QThread::finished, this, [this, label, comparison, failure] {
        bestEstimateRun_->deleteLater();
        bestEstimateRun_ = nullptr;
        bestEstimate_->setEnabled(true);
        referenceSetMenuWidget_->setEnabled(true);
        if (!failure->empty()) {
            QMessageBox::warning(this, "Best estimate", FromUtf8(*failure));
            return;
        }
        auto* window = new estimate::BestEstimateWindow(label, std::move(*comparison), this);
        window->show();
        emit bestEstimateShown(window);
    });
    bestEstimateRun_->start();
}

// --- About box and help -------------------------------------------------------

void MainWindow::showAboutModal() {
    AboutBox about([this] { show(); }, this);
    about.exec();
}

bool MainWindow::openUnfolding(const std::string& path) {
    auto* window = new UnfoldingWindow(this);
    if (const auto error = window->openFile(path)) {
        delete window;
        QMessageBox::warning(this, "Unfolding", QString::fromStdString(*error));
        return true;  // the reason is told; the file is not a spectrum either
    }
    window->show();
    return true;
}

void MainWindow::openHelp() {
    // Every use opens another, independent browser window on the home page.
    const HelpPages pages = DefaultHelpPages(programDir_);
    auto* browser = new BrowserWindow(pages);
    browser->open(pages.home);
}

}  // namespace ellipton
