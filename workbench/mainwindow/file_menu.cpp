// File menu commands.
#include "workbench/mainwindow/file_menu.h"

#include "workbench/mainwindow/spectra_menu.h"
#include "workbench/spectra/load_spectrum.h"
#include "workbench/stability/unfolding_source.h"
#include "workbench/state/helpers.h"
#include "workbench/state/startup.h"

namespace ellipton {

bool OpenSpectrumFile(SpectrumSet& spectra, MenuState& menus, int s, const std::string& path,
                      Ui& ui, UnitDialogView& unitDialog, SeriesChoiceView* seriesChoice) {
    const LoadedSpectra loaded = LoadSpectrumFile(spectra, s, path, unitDialog, seriesChoice);
    for (const UserMessage& m : loaded.messages) ui.message(m.text, m.icon);
    if (loaded.count == 0) return false;
    EnableSpectrumMenus(menus);
    AddRecentFile(menus, path);
    return true;
}

void StartWorkbench(BasisSpectra& basis, MenuState& menus, Ui& ui, const std::string& programDir) {
    if (const auto failure = LoadReferenceSets(programDir, basis)) {
        menus.leastSquaresEnabled = false;
        ui.message(*failure, MsgIcon::Information);
    }
    DisableSpectrumMenus(menus);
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
    if (!AgreeToLoseUnsaved(ui_, spectra_, spectra_.unsavedSlots(), NewSetQuestion)) return;
    menus_.caption = ProductTitle;
    DisableSpectrumMenus(menus_);
    spectra_.startNewSet();
    host_.clearSurface();
}

int FileMenu::nextSlot() {
    if (spectra_.count() < SpectrumSet::Capacity) return spectra_.count() + 1;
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
    OpenSpectrumFile(spectra_, menus_, slot, path, ui_, unitDialog_, seriesChoice_);
    // The caption names the spectrum the Fit menu analyses, however it was
    // opened; a refused file leaves both as they were.
    if (spectra_.anyLoaded()) menus_.caption = spectra_.analysed().sourcePath;
    ShowSlots(spectra_, spectra_.count(), [this] { host_.redrawPlot(); });
}

bool FileMenu::addProcessed(Spectrum spectrum) {
    const int slot = nextSlot();
    if (slot == 0) return false;
    spectrum.label = SlotLabel(slot, spectrum.sourcePath) + " processed";
    spectra_.store(slot, std::move(spectrum));
    spectra_.setCount(slot);
    menus_.caption = spectra_.analysed().sourcePath;
    ShowSlots(spectra_, spectra_.count(), [this] { host_.redrawPlot(); });
    return true;
}

void FileMenu::open() {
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
    if (n < 1 || n > menus_.RecentCount()) return;
    const std::string path = menus_.recentFiles[static_cast<std::size_t>(n - 1)];
    const int slot = nextSlot();
    if (slot == 0) return;
    loadIntoSlot(slot, path);
}

void FileMenu::openDropped(const std::vector<std::string>& paths) {
    if (!menus_.openAvailable()) return;
    for (const std::string& path : paths) {
        const int slot = nextSlot();
        if (slot == 0) return;
        loadIntoSlot(slot, path);
    }
}

void FileMenu::quit() {
    if (AskQuit(ui_) != MsgAnswer::No) host_.unloadAllAndEnd();
}

}  // namespace ellipton
