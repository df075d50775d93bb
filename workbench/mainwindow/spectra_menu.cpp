// The Spectra menu's commands.
#include "workbench/mainwindow/spectra_menu.h"

#include "workbench/plot/plot.h"
#include "workbench/state/helpers.h"

namespace ellipton {

bool AgreeToLoseUnsaved(Ui& ui, const SpectrumSet& spectra, const std::vector<int>& slots,
                        const std::string& action) {
    if (slots.empty()) return true;
    std::string text = slots.size() == 1 ? "This spectrum is not saved in any file:\n"
                                         : "These spectra are not saved in any file:\n";
    for (int s : slots) text += "\n" + spectra.slot(s).label;
    text += "\n\n" + action;
    return ui.message(text, MsgIcon::Question, MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
}

bool SpectraMenu::available() const {
    return ws_.spectra.count() > 0 && !ws_.Menus.programRunning;
}

void SpectraMenu::activeChanged() {
    ws_.Menus.caption = ws_.spectra.analysed().sourcePath;
}

void SpectraMenu::choose(int s) {
    if (!available() || s == ws_.spectra.analysedSlot() || !ws_.spectra.setActive(s)) return;
    activeChanged();
    host_.redrawKeepingZoom();  // the same curves: the zoom the user chose stays
}

void SpectraMenu::chooseNext() {
    const int n = ws_.spectra.count();
    if (n > 0) choose(ws_.spectra.analysedSlot() % n + 1);
}

void SpectraMenu::choosePrevious() {
    const int n = ws_.spectra.count();
    if (n > 0) choose((ws_.spectra.analysedSlot() + n - 2) % n + 1);
}

void SpectraMenu::toggleHidden(int s) {
    if (!available() || s < 1 || s > ws_.spectra.count()) return;
    ws_.spectra.setHidden(s, !ws_.spectra.slot(s).hidden);
    host_.redrawPlot();
}

void SpectraMenu::rename(int s) {
    if (!available() || s < 1 || s > ws_.spectra.count()) return;
    const auto name =
        ui_.inputBox(RenamePrompt, RenameTitle, LabelWithoutSlot(ws_.spectra.slot(s).label));
    if (!name || name->find_first_not_of(' ') == std::string::npos) return;
    ws_.spectra.rename(s, *name);
    if (s == ws_.spectra.analysedSlot()) activeChanged();
    host_.redrawKeepingZoom();
}

void SpectraMenu::remove(int s) {
    if (!available() || s < 1 || s > ws_.spectra.count()) return;
    if (!ws_.spectra.slot(s).savedInFile() &&
        !AgreeToLoseUnsaved(ui_, ws_.spectra, {s}, RemoveQuestion))
        return;
    ws_.spectra.remove(s);
    if (ws_.spectra.count() == 0) {
        // The last spectrum gone: the window is as after "&New set".
        ws_.Menus.caption = ProductTitle;
        DisableSpectrumMenus(ws_.Menus);
        host_.clearSurface();
        return;
    }
    activeChanged();
    host_.redrawPlot();
}

std::string SpectraMenu::itemCaption(int s) const {
    const Spectrum& sp = ws_.spectra.slot(s);
    return sp.hidden ? sp.label + plot::HiddenMark : sp.label;
}

}  // namespace ellipton
