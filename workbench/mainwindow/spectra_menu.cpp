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
    return spectra_.count() > 0 && !menus_.programRunning;
}

void SpectraMenu::activeChanged() {
    menus_.caption = spectra_.analysed().sourcePath;
}

void SpectraMenu::choose(int s) {
    if (!available() || s == spectra_.analysedSlot() || !spectra_.setActive(s)) return;
    activeChanged();
    host_.redrawKeepingZoom();  // the same curves: the zoom the user chose stays
}

void SpectraMenu::chooseNext() {
    const int n = spectra_.count();
    if (n > 0) choose(spectra_.analysedSlot() % n + 1);
}

void SpectraMenu::choosePrevious() {
    const int n = spectra_.count();
    if (n > 0) choose((spectra_.analysedSlot() + n - 2) % n + 1);
}

void SpectraMenu::toggleHidden(int s) {
    if (!available() || s < 1 || s > spectra_.count()) return;
    spectra_.setHidden(s, !spectra_.slot(s).hidden);
    host_.redrawPlot();
}

void SpectraMenu::rename(int s) {
    if (!available() || s < 1 || s > spectra_.count()) return;
    const auto name =
        ui_.inputBox(RenamePrompt, RenameTitle, LabelWithoutSlot(spectra_.slot(s).label));
    if (!name || name->find_first_not_of(' ') == std::string::npos) return;
    spectra_.rename(s, *name);
    if (s == spectra_.analysedSlot()) activeChanged();
    host_.redrawKeepingZoom();
}

void SpectraMenu::remove(int s) {
    if (!available() || s < 1 || s > spectra_.count()) return;
    if (!spectra_.slot(s).savedInFile() && !AgreeToLoseUnsaved(ui_, spectra_, {s}, RemoveQuestion))
        return;
    spectra_.remove(s);
    if (spectra_.count() == 0) {
        // The last spectrum gone: the window is as after "&New set".
        menus_.caption = ProductTitle;
        DisableSpectrumMenus(menus_);
        host_.clearSurface();
        return;
    }
    activeChanged();
    host_.redrawPlot();
}

std::string SpectraMenu::itemCaption(int s) const {
    const Spectrum& sp = spectra_.slot(s);
    return sp.hidden ? sp.label + plot::HiddenMark : sp.label;
}

}  // namespace ellipton
