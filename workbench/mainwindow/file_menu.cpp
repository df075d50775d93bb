// File menu commands.
#include "workbench/mainwindow/file_menu.h"

#include "workbench/mainwindow/spectra_menu.h"
#include "workbench/spectra/load_spectrum.h"
#include "workbench/stability/unfolding_source.h"
#include "workbench/state/helpers.h"
#include "workbench/state/startup.h"

namespace ellipton {

bool OpenSpectrumFile(Workspace& ws, int s, const std::string& path, Ui& ui,
                      UnitDialogView& unitDialog, SeriesChoiceView* seriesChoice) {
    const LoadedSpectra loaded = LoadSpectrumFile(ws.spectra, s, path, unitDialog, seriesChoice);
    for (const UserMessage& m : loaded.messages) ui.message(m.text, m.icon);
    if (loaded.count == 0) return false;
    EnableSpectrumMenus(ws.Menus);
    AddRecentFile(ws.Menus, path);
    return true;
}

void StartWorkspace(Workspace& ws, Ui& ui, const std::string& appDir) {
    if (const auto failure = initialiseWorkspace(ws, appDir))
        ui.message(*failure, MsgIcon::Information);
}

MsgAnswer AskQuit(Ui& ui) {
    return ui.message(std::string("Really want to quit ") + ProductTitle + "? ", MsgIcon::Question,
                      MsgButtons::YesNo);
}

bool ConfirmQuit(Ui& ui, UnloadMode unloadMode) {
    if (unloadMode != UnloadMode::ControlMenu && unloadMode != UnloadMode::TaskManager)
        return false;
    return AskQuit(ui) == MsgAnswer::No;
}

void FileMenu::run(FileCommand command) {
    switch (command) {
        case FileCommand::NewSet:
            newSet();
            break;
        case FileCommand::Open:
            open();
            break;
        case FileCommand::CopyPicture:
            host_.copyPicture();
            break;
        case FileCommand::SavePicture:
            host_.savePicture();
            break;
        case FileCommand::Quit:
            quit();
            break;
        case FileCommand::About:
            host_.showAboutModal();
            break;
        case FileCommand::Print:
        case FileCommand::None:
            break;
    }
}

void FileMenu::newSet() {
    if (!AgreeToLoseUnsaved(ui_, ws_.spectra, ws_.spectra.unsavedSlots(), NewSetQuestion)) return;
    ws_.Menus.caption = ProductTitle;
    DisableSpectrumMenus(ws_.Menus);
    ws_.spectra.startNewSet();
    host_.clearSurface();
}

int FileMenu::nextSlot() {
    if (ws_.spectra.count() < SpectrumSet::Capacity) return ws_.spectra.count() + 1;
    const MsgAnswer a = ui_.message("Loading a new spectrum will clear the screen",
                                    MsgIcon::Question, MsgButtons::YesNoDefaultNo);
    return a == MsgAnswer::Yes ? 1 : 0;
}

void FileMenu::loadIntoSlot(int slot, const std::string& path) {
    // A melt or titration at one wavelength is no spectrum: the Unfolding window fits it.
    if (FileHoldsUnfoldingCurves(path) &&
        ui_.message(TextAfterLast(path, "/") +
                        " is a melt or a titration measured at one wavelength, not a "
                        "spectrum.\nOpen it in the Unfolding window?",
                    MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes &&
        host_.openUnfolding(path))
        return;
    OpenSpectrumFile(ws_, slot, path, ui_, unitDialog_, seriesChoice_);
    // The caption names the spectrum the Fit menu analyses, however it was
    // opened; a refused file leaves both as they were.
    if (ws_.spectra.anyLoaded()) ws_.Menus.caption = ws_.spectra.analysed().sourcePath;
    ShowSlots(ws_, ws_.spectra.count(), [this] { host_.redrawPlot(); });
}

bool FileMenu::addProcessed(Spectrum spectrum) {
    const int slot = nextSlot();
    if (slot == 0) return false;
    spectrum.label = SlotLabel(slot, spectrum.sourcePath) + " processed";
    ws_.spectra.store(slot, std::move(spectrum));
    ws_.spectra.setCount(slot);
    ws_.Menus.caption = ws_.spectra.analysed().sourcePath;
    ShowSlots(ws_, ws_.spectra.count(), [this] { host_.redrawPlot(); });
    return true;
}

void FileMenu::open() {
    ws_.BaselineShift = 0;
    ws_.MultFactor = 1;
    const int slot = nextSlot();
    if (slot == 0) return;

    FileDialogRequest request;
    request.title = OpenTitle;
    request.filter = OpenDialogFilter();
    request.filterIndex = 1;
    const std::string chosen = ui_.openFileDialog(request);
    if (chosen.empty()) return;  // cancelled: nothing happens, the slot is not taken
    loadIntoSlot(slot, chosen);
}

void FileMenu::openRecent(int n) {
    if (n < 1 || n > ws_.Menus.RecentCount()) return;
    const std::string path = ws_.Menus.recentFiles[static_cast<std::size_t>(n - 1)];
    const int slot = nextSlot();
    if (slot == 0) return;
    ws_.MultFactor = 1;
    ws_.BaselineShift = 0;
    loadIntoSlot(slot, path);
}

void FileMenu::openDropped(const std::vector<std::string>& paths) {
    if (!ws_.Menus.openAvailable()) return;
    for (const std::string& path : paths) {
        ws_.BaselineShift = 0;
        ws_.MultFactor = 1;
        const int slot = nextSlot();
        if (slot == 0) return;
        loadIntoSlot(slot, path);
    }
}

void FileMenu::quit() {
    if (AskQuit(ui_) != MsgAnswer::No) host_.unloadAllAndEnd();
}

}  // namespace ellipton
