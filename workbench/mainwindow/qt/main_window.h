// The main window: its menus mirror its MenuState after
// every handler; the handlers themselves are the core's (File menu, plot, cursor,
// settings, Fit menu), called with the window's Ui and drawing surface.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "workbench/analysis/fit_menu.h"
#include "workbench/analysis/runner.h"
#include "workbench/figure/figure_choices.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/mainwindow/main_window_host.h"
#include "workbench/mainwindow/reference_set_menu.h"
#include "workbench/mainwindow/spectra_menu.h"
#include "workbench/mainwindow/spectrum_saving.h"
#include "workbench/platform/process.h"
#include "workbench/platform/qt/qt_printer.h"
#include "workbench/platform/qt/qt_ui.h"
#include "workbench/plot/figure_export.h"
#include "workbench/plot/plot_window.h"
#include "workbench/results/qt/result_window.h"
#include "workbench/spectra/qt/series_choice_window.h"
#include "workbench/spectra/qt/unit_dialog_window.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/basis_spectra.h"
#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSettings;
class QThread;

namespace ellipton {

class PlotView;
class FitDrivers;
class QtPlotWindowView;

class MainWindow : public QMainWindow, public MainWindowHost {
    Q_OBJECT
  public:
    static constexpr QSize DefaultSize{900, 640};
    static constexpr const char* RestoreDefaultsQuestion =
        "Restore the default colours, line width, fonts, analysis settings and window size?";

    // appDir: the program folder (where DATA.CD and the programs are).
    explicit MainWindow(const std::string& appDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    SpectrumSet& spectra() { return spectra_; }
    MenuState& menus() { return menus_; }
    AnalysisChoices& analysisChoices() { return choices_; }
    QtUi& ui() { return ui_; }
    PlotView& plot() { return *plot_; }
    FitMenu& fitDispatcher() { return *fitDispatcher_; }
    ResultEditor& resultsEditor() { return *resultsEditor_; }  // frmeditorres
    ResultEditor& listingEditor() { return *listingEditor_; }  // result
    ResultWindow& frmeditorres() { return *frmeditorres_; }
    ResultWindow& resultWindow() { return *result_; }
    PlotWindow& plotWindow() { return *plotWindow_; }
    QtPrinter& printer() { return *printer_; }
    QtPlotWindowView& plotWindowView() { return *plotWindowView_; }

    // Menu commands.
    void runFileCommand(FileCommand command);
    void openRecent(int n);
    // Spectrum files dropped on the window, opened in order as File > Open does.
    void openDroppedFiles(const std::vector<std::string>& paths);
    SpectraMenu& spectraCommands() { return spectraCommands_; }
    void printBitmap();
    void printVector(double divisor);
    void runFitCommand(FitCommand command);
    // Fit > Best estimate: runs every method on the active spectrum and opens
    // the best-estimate window with their answers (bestEstimateShown).
    void openBestEstimate();
    QAction* bestEstimateItem() const { return bestEstimate_; }
    void openHelp();

    // MainWindowHost
    void redrawPlot() override;
    void redrawKeepingZoom() override;
    void clearSurface() override;
    void copyPicture() override;
    void savePicture() override;
    // File > Export figure: the shown spectra as a PNG, SVG or PDF figure for a
    // publication; File > Print > Figure: the same figure on paper.
    void exportFigure();
    void printFigure();
    void showAboutModal() override;
    void unloadAllAndEnd() override;
    bool openUnfolding(const std::string& path) override;

    // Makes the menus show the window's MenuState.
    void syncMenus();

    // Takes the settings kept in store (colours, fonts, line width, the
    // analyses' settings, the last folder, the window's place) and keeps them
    // there from now on, after every command and at the end.
    void keepSettingsIn(std::unique_ptr<QSettings> store);
    // Writes the settings to the store, when there is one.
    void saveSettings();
    // Settings > "Restore &defaults": every kept setting back to its default.
    void restoreDefaultSettings();

    // File > Save spectrum as and Export visible spectra.
    SpectrumSaving& spectrumSaving() { return spectrumSaving_; }
    QAction* saveSpectrumItem() const { return saveSpectrum_; }
    QAction* exportSpectraItem() const { return exportSpectra_; }
    QAction* restoreDefaultsItem() const { return restoreDefaults_; }

    // The actions of the control arrays, for tests.
    QAction* fileItem(int index) const { return fileItems_[index]; }
    QAction* fitItem(FitCommand command) const;
    QAction* settingsItem(int index) const { return settingsItems_[index]; }
    QAction* landscapeItem() const { return landscape_; }
    QAction* creditLineItem() const { return creditLine_; }
    QAction* themeItem(PlotTheme theme) const {
        return themeItems_[static_cast<std::size_t>(theme)];
    }
    QMenu* fitMenu() const { return fitMenu_; }
    // Fit > Reference set: its item for a set, the sets of this session and the
    // status bar's text.
    QAction* referenceSetItem(refsets::SetKind kind) const {
        return referenceSetItems_[static_cast<std::size_t>(kind)];
    }
    refsets::ReferenceSetSession& referenceSets() { return *referenceSets_; }
    QLabel* referenceSetStatus() const { return referenceSetStatus_; }
    QMenu* spectraMenu() const { return spectraMenu_; }
    // Spectra > the item of slot s (1..15), shown while the slot is in the set.
    QAction* spectrumItem(int s) const { return spectrumItems_[static_cast<std::size_t>(s - 1)]; }
    QAction* hideSpectrumItem() const { return hideSpectrum_; }
    QAction* removeSpectrumItem() const { return removeSpectrum_; }
    QAction* renameSpectrumItem() const { return renameSpectrum_; }
    // The legend's menu for slot s, built as a right click on its entry shows it.
    QMenu* legendMenu(int s);
    const std::vector<QAction*>& recentItems() const { return recentItems_; }
    const std::vector<QAction*>& colorEntryItems() const { return colorEntryItems_; }

  signals:
    void bestEstimateShown(QWidget* window);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void buildFileMenu();
    void buildSpectraMenu();
    void syncSpectraMenu();
    // Spectra > Process: the Process dialog on the active spectrum's raw file.
    void process();
    // A press on the plot: a legend entry becomes active (left button) or
    // offers its menu (right button); false for a press elsewhere.
    bool legendPressed(double x, double y, bool contextButton, QPoint globalPos);
    void buildSettingsMenu();
    void buildFitMenu();
    void buildReferenceSetMenu();
    void buildHelpMenu();
    // Runs a handler and then brings the menus up to date.
    template <class F>
    void handle(F&& f) {
        f();
        syncMenus();
        saveSettings();
    }
    // The figure of the shown spectra as the figure dialog has it chosen;
    // nothing when the user cancelled or it cannot be drawn (after a message).
    struct Figure {
        figure::FigureContent content;
        figure::FigureStyle style;
    };
    std::optional<Figure> askFigure();
    // The wavelengths the zoomed plot shows; nothing without a zoom.
    std::optional<figure::AxisRange> zoomedRange() const;
    // The fonts by the family the system really draws them with.
    void resolveFontFamilies();

    // What the window's commands work on: the spectra on show, the menus as
    // they leave them, the analyses' settings, the least-squares basis (shared
    // with a best estimate running away from the window's thread) and the
    // program folder.
    std::string programDir_;
    SpectrumSet spectra_;
    MenuState menus_;
    AnalysisChoices choices_;
    std::shared_ptr<BasisSpectra> basis_ = std::make_shared<BasisSpectra>();
    QtUi ui_;
    QtUnitDialogView unitDialog_;
    QtSeriesChoiceView seriesChoice_;
    // Each program's console goes to a file in its run folder, where the
    // runner reads its reason when it fails.
    PosixProcessLauncher processes_{ProgramConsoleFile};
    FileMenu fileMenu_;
    SpectraMenu spectraCommands_;
    PlotView* plot_ = nullptr;
    std::unique_ptr<QtPrinter> printer_;
    QAction* exportFigure_ = nullptr;
    SpectrumSaving spectrumSaving_;
    QAction* saveSpectrum_ = nullptr;
    QAction* exportSpectra_ = nullptr;
    QAction* restoreDefaults_ = nullptr;
    std::unique_ptr<QSettings> settingsStore_;
    bool settingsUnsavedTold_ = false;
    QAction* bestEstimate_ = nullptr;     // Fit > Best estimate
    QThread* bestEstimateRun_ = nullptr;  // while its programs run
    QAction* landscape_ = nullptr;        // File > Print > Landscape
    QAction* creditLine_ = nullptr;       // File > Print > Credit line
    figure::FigureChoices lastFigure_;    // what the figure dialog was given last
    FigureFormat lastFormat_ = FigureFormat::Png;
    std::unique_ptr<QtPlotWindowView> plotWindowView_;
    std::unique_ptr<PlotWindow> plotWindow_;
    bool ending_ = false;

    std::array<QAction*, 10> fileItems_{};
    QMenu* fileMenu_q_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentItems_;
    std::array<QAction*, 6> settingsItems_{};
    std::array<QAction*, PlotThemes.size()> themeItems_{};
    QMenu* colorsMenu_ = nullptr;
    QAction* colorSeparator_ = nullptr;
    std::vector<QAction*> colorEntryItems_;
    QMenu* fitMenu_ = nullptr;
    QMenu* spectraMenu_ = nullptr;
    QActionGroup* spectrumGroup_ = nullptr;
    std::array<QAction*, SpectrumSet::Capacity> spectrumItems_{};
    QAction* nextSpectrum_ = nullptr;
    QAction* previousSpectrum_ = nullptr;
    QAction* hideSpectrum_ = nullptr;
    QAction* processSpectrum_ = nullptr;
    QAction* removeSpectrum_ = nullptr;
    QAction* renameSpectrum_ = nullptr;
    QAction* unfolding_ = nullptr;  // Spectra > Unfolding
    std::array<QAction*, FitMenuItems.size()> fitItems_{};
    // Made before the drivers, which take their reference files from it.
    std::unique_ptr<refsets::ReferenceSetSession> referenceSets_;
    std::unique_ptr<ReferenceSetMenu> referenceSetMenu_;
    std::array<QAction*, ReferenceSetItems.size()> referenceSetItems_{};
    QLabel* referenceSetStatus_ = nullptr;
    QMenu* referenceSetMenuWidget_ = nullptr;  // Fit > Reference set

    // The Fit menu's dispatcher and the result editors; each window is
    // destroyed before the model it shows.
    std::unique_ptr<QtFindDialogView> findDialog_;
    std::string editorSearchText_;  // shared by the two editors below
    std::unique_ptr<ResultEditor> resultsEditor_;
    std::unique_ptr<ResultEditor> listingEditor_;
    std::unique_ptr<ResultWindow> frmeditorres_;
    std::unique_ptr<ResultWindow> result_;
    std::unique_ptr<FitMenu> fitDispatcher_;
    std::unique_ptr<FitDrivers> drivers_;
};

}  // namespace ellipton
