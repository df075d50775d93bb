// The quantity a melt or a titration runs against, as a column or an axis names
// it ("Temperature [K]", "Temp (C)", "[Urea] (M)", "GdnHCl conc. (mM)"). One
// recogniser serves the readers, which refuse such a file as a spectrum and
// point to the Unfolding window, and the Unfolding window, which reads it: what
// the one names, the other reads.
#pragma once

#include <optional>
#include <string_view>

namespace ellipton {

enum class Denaturation { Thermal, Chemical };

struct UnfoldingAxisName {
    std::string_view spelling;  // how a name begins, in any letter case
    std::string_view name;      // the axis as Ellipton names it ("Temperature", "GdnHCl")
    Denaturation kind;
};

struct RecognisedAxis {
    const UnfoldingAxisName* axis;
    // The rest of the name, where its unit is ("[K]", "(M)"), without a
    // "conc."/"concentration" between the axis and the unit.
    std::string_view unitText;
};

// The axis the name begins with (after blanks and an opening bracket), or nothing.
std::optional<RecognisedAxis> RecogniseUnfoldingAxis(std::string_view name);

// The axes Ellipton reads, for the messages that list them:
// "Temperature, Urea, GdmCl, GdnHCl, Guanidinium or Denaturant".
inline constexpr const char* UnfoldingAxisNames =
    "Temperature, Urea, GdmCl, GdnHCl, Guanidinium or Denaturant";

}  // namespace ellipton
