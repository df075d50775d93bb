// Fit > Reference set: the user's choice of the proteins every learning method
// learns from (Soluble, Soluble + membrane, or two tables of their own, chosen
// with file dialogs), the refusal of a set that cannot be used, and the text the
// status bar shows.
#pragma once

#include <array>
#include <string>

#include "workbench/platform/ui.h"
#include "workbench/refsets/set_session.h"

namespace ellipton {

struct ReferenceSetItem {
    refsets::SetKind kind;
    const char* caption;
};
inline constexpr std::array<ReferenceSetItem, 3> ReferenceSetItems = {{
    {refsets::SetKind::Soluble, "&Soluble"},
    {refsets::SetKind::SolubleAndMembrane, "Soluble + &membrane"},
    {refsets::SetKind::Own, "Your &own..."},
}};

class ReferenceSetMenu {
  public:
    ReferenceSetMenu(Ui& ui, refsets::ReferenceSetSession& session) : ui_(ui), session_(session) {}

    // The user picked an item: for "Your own..." the spectra's and the fractions'
    // tables are asked for. A set that is refused is named with its fault and
    // the choice stays; a set some methods cannot use is taken, and those
    // methods are named. True when the choice changed.
    bool choose(refsets::SetKind kind);

    // The choice kept from the last run. A set that cannot be read any more
    // leaves the soluble set in use, and the user is told why.
    void restore(const refsets::SetChoice& kept);

    refsets::SetKind checked() const { return session_.currentChoice().kind; }
    const refsets::SetChoice& choice() const { return session_.currentChoice(); }
    // "Reference set: Soluble + membrane, 106 proteins".
    std::string statusText();

  private:
    bool take(const refsets::SetChoice& choice, const std::string& refusalLead);

    Ui& ui_;
    refsets::ReferenceSetSession& session_;
};

}  // namespace ellipton
