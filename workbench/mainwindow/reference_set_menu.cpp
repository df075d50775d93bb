#include "workbench/mainwindow/reference_set_menu.h"

#include "workbench/refsets/set_tables.h"

namespace ellipton {

namespace {

constexpr const char* TableFilter = "CSV tables (*.csv)|*.csv|All files (*)|*";

// The methods that cannot use the set, one line each; "" when all can.
std::string UnusableMethods(const refsets::PreparedSet& set) {
    std::string text;
    for (refsets::Method method : refsets::AllMethods)
        if (const std::string why = set.unusableReason(method); !why.empty()) text += "\n" + why;
    return text;
}

}  // namespace

bool ReferenceSetMenu::take(const refsets::SetChoice& choice, const std::string& refusalLead) {
    try {
        const refsets::PreparedSet& set = session_.choose(choice);
        if (const std::string unusable = UnusableMethods(set); !unusable.empty())
            ui_.message(
                "Reference set: " + set.description() + "\nThese methods cannot use it:" + unusable,
                MsgIcon::Information);
        return true;
    } catch (const ParseError& e) {
        ui_.message(refusalLead + refsets::RefusalText(e), MsgIcon::Critical);
    } catch (const WorkbenchError& e) {
        ui_.message(refusalLead + e.what(), MsgIcon::Critical);
    }
    return false;
}

bool ReferenceSetMenu::choose(refsets::SetKind kind) {
    refsets::SetChoice choice{kind, {}, {}};
    if (kind == refsets::SetKind::Own) {
        choice.spectraPath =
            ui_.openFileDialog({"Reference set: the proteins' spectra", TableFilter, 1, {}, true});
        if (choice.spectraPath.empty()) return false;
        choice.fractionsPath = ui_.openFileDialog(
            {"Reference set: the proteins' structure fractions", TableFilter, 1, {}, true});
        if (choice.fractionsPath.empty()) return false;
    }
    const refsets::SetChoice before = session_.currentChoice();
    return take(choice, "The reference set cannot be used: ") &&
           !(session_.currentChoice() == before && kind != refsets::SetKind::Own);
}

void ReferenceSetMenu::restore(const refsets::SetChoice& kept) {
    if (kept == refsets::SetChoice{}) return;
    // A refused set leaves the choice the session started with: the soluble set.
    take(kept, "The reference set of the last run cannot be used; the soluble set is. ");
}

std::string ReferenceSetMenu::statusText() {
    const refsets::PreparedSet& set = session_.current();
    return "Reference set: " + std::string(refsets::ChoiceName(set.choice().kind)) + ", " +
           std::to_string(set.proteinCount()) + " proteins";
}

}  // namespace ellipton
