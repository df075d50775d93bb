// The File menu of the main window: new set, open into the next slot, the
// recent-files list, quit and about.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "workbench/mainwindow/main_window_host.h"
#include "workbench/platform/ui.h"
#include "workbench/spectra/series_choice.h"
#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/basis_spectra.h"
#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

enum class FileCommand { None, NewSet, Open, Print, CopyPicture, SavePicture, Quit, About };

// Loads path into slot s (LoadSpectrumFile), shows what the load has to say,
// and on success switches on the menu items that need a spectrum and adds the
// file to the recent-files list. True on success.
bool OpenSpectrumFile(SpectrumSet& spectra, MenuState& menus, int s, const std::string& path,
                      Ui& ui, UnitDialogView& unitDialog, SeriesChoiceView* seriesChoice = nullptr);

// The workbench's start as the main window makes it: the least-squares basis
// read from programDir's DATA.CD (when it cannot be, the message is shown and
// "&Least square fit" greyed) and the menu items that wait for a spectrum off.
void StartWorkbench(BasisSpectra& basis, MenuState& menus, Ui& ui, const std::string& programDir);

// Close reasons of a window.
enum class UnloadMode { ControlMenu = 0, Code = 1, WindowsShutdown = 2, TaskManager = 3 };

// Asks whether to quit when the user or the task manager closes the main window.
// Returns true when the close is cancelled (the window stays open).
bool ConfirmQuit(Ui& ui, UnloadMode unloadMode);

// The quit question, shared with File > Quit.
MsgAnswer AskQuit(Ui& ui);

// One position of the File menu: its caption ("" no item, "-" a separator), the
// command it runs and its shortcut.
struct FileMenuEntry {
    const char* caption;
    FileCommand command;
    const char* shortcut;
};

class FileMenu {
  public:
    // The File menu's positions 0..9, as the menu state numbers them.
    static constexpr std::array<FileMenuEntry, 10> Entries = {{
        {"&New set", FileCommand::NewSet, "Ctrl+N"},
        {"&Open...", FileCommand::Open, "Ctrl+O"},
        {"&Print", FileCommand::Print, ""},
        {"&Copy to clipboard", FileCommand::CopyPicture, ""},
        {"&Save image as bitmap (*.BMP)", FileCommand::SavePicture, ""},
        {"", FileCommand::None, ""},
        {"-", FileCommand::None, ""},
        {"&Quit", FileCommand::Quit, "Ctrl+Q"},
        {"-", FileCommand::None, ""},
        {"&About...", FileCommand::About, "Ctrl+A"},
    }};
    static constexpr const char* OpenTitle = "Choose a CD spectrum file";

    // Without a series choice, a series loads evenly spaced members up to the
    // free slots.
    FileMenu(SpectrumSet& spectra, MenuState& menus, Ui& ui, UnitDialogView& unitDialog,
             MainWindowHost& host, SeriesChoiceView* seriesChoice = nullptr)
        : spectra_(spectra),
          menus_(menus),
          ui_(ui),
          unitDialog_(unitDialog),
          host_(host),
          seriesChoice_(seriesChoice) {}

    // Runs a command of the menu; the Print submenu has its own commands.
    void run(FileCommand command);
    // Opens recent file number n (1..), as the menu lists them.
    void openRecent(int n);
    // Files dropped on the window, opened in their order as Open opens a chosen
    // one; a "No" to the 15-slot question leaves the rest unopened.
    void openDropped(const std::vector<std::string>& paths);
    // A spectrum the workbench made (Spectra > Process) into the next slot,
    // labelled with its file and the word "processed" so that it is told apart
    // from the raw one, which stays in its slot; false when the user keeps the
    // full set.
    bool addProcessed(Spectrum spectrum);

  private:
    void newSet();
    void open();
    void quit();
    // The 15-slot rule: the next slot, or 0 when the user keeps the set.
    int nextSlot();
    void loadIntoSlot(int slot, const std::string& path);

    SpectrumSet& spectra_;
    MenuState& menus_;
    Ui& ui_;
    UnitDialogView& unitDialog_;
    MainWindowHost& host_;
    SeriesChoiceView* seriesChoice_;
};

}  // namespace ellipton
