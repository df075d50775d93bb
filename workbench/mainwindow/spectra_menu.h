// The Spectra menu and the legend's choices: which loaded spectrum is active
// (the one the Fit menu analyses and the caption names), hiding a spectrum
// from the plot, and taking one out of the set.
#pragma once

#include <string>
#include <vector>

#include "workbench/mainwindow/main_window_host.h"
#include "workbench/platform/ui.h"
#include "workbench/state/menu_state.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

// The question asked before spectra whose values are in no file are thrown
// away; true when the user agrees (or nothing would be lost). `slots` are the
// slots that would go, `action` ends the question ("Start a new set all the same?").
bool AgreeToLoseUnsaved(Ui& ui, const SpectrumSet& spectra, const std::vector<int>& slots,
                        const std::string& action);

inline constexpr const char* NewSetQuestion = "Start a new set all the same?";
inline constexpr const char* RemoveQuestion = "Remove it all the same?";
inline constexpr const char* RenameTitle = "Rename legend entry";
inline constexpr const char* RenamePrompt =
    "The legend entry of this spectrum, on the plot and in figures:";

class SpectraMenu {
  public:
    SpectraMenu(SpectrumSet& spectra, MenuState& menus, Ui& ui, MainWindowHost& host)
        : spectra_(spectra), menus_(menus), ui_(ui), host_(host) {}

    // Whether the menu and the legend's choices may be used: a spectrum is
    // loaded and no outside program is analysing the active one.
    bool available() const;

    // Makes slot s the active spectrum.
    void choose(int s);
    // The next or previous loaded spectrum becomes active, round the set.
    void chooseNext();
    void choosePrevious();
    // Hides slot s's curve, or shows it again.
    void toggleHidden(int s);
    // Asks for slot s's legend entry, proposing the one it has (without the
    // slot number); Cancel or an empty answer leaves it as it was.
    void rename(int s);
    // Takes slot s out of the set, after asking when its values are in no file.
    void remove(int s);

    // The menu's caption for the item of slot s: its label, marked when hidden.
    std::string itemCaption(int s) const;

  private:
    // The caption and the analysed label follow the active spectrum.
    void activeChanged();

    SpectrumSet& spectra_;
    MenuState& menus_;
    Ui& ui_;
    MainWindowHost& host_;
};

}  // namespace ellipton
