#include "workbench/spectra/formats/unfolding_axis.h"

#include <array>
#include <cctype>

#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"

namespace ellipton {

namespace {

// Longer spellings before the shorter ones they begin with.
constexpr std::array<UnfoldingAxisName, 11> kAxes = {{
    {"Temperature", "Temperature", Denaturation::Thermal},
    {"Temp", "Temperature", Denaturation::Thermal},
    {"Urea", "Urea", Denaturation::Chemical},
    {"GdmCl", "GdmCl", Denaturation::Chemical},
    {"GdnHCl", "GdnHCl", Denaturation::Chemical},
    {"GdnCl", "GdnHCl", Denaturation::Chemical},
    {"GuHCl", "GuHCl", Denaturation::Chemical},
    {"Guanidinium", "Guanidinium", Denaturation::Chemical},
    {"Guanidine", "Guanidine", Denaturation::Chemical},
    {"Gdn", "GdnHCl", Denaturation::Chemical},
    {"Denaturant", "Denaturant", Denaturation::Chemical},
}};

// What may stand between the axis and its unit without being one: the dot of
// "Temp." or "conc.", a "conc" word, the "HCl" of "Gdn-HCl".
std::string_view WithoutFiller(std::string_view rest) {
    for (;;) {
        rest = TrimBlanks(rest);
        if (rest.starts_with('.') || rest.starts_with(']') || rest.starts_with('-')) {
            rest.remove_prefix(1);
            continue;
        }
        bool removed = false;
        for (std::string_view word : {"concentration", "conc", "HCl"})
            if (StartsWithNoCase(rest, word)) {
                rest.remove_prefix(word.size());
                removed = true;
                break;
            }
        if (!removed) return rest;
    }
}

}  // namespace

std::optional<RecognisedAxis> RecogniseUnfoldingAxis(std::string_view name) {
    name = TrimBlanks(name);
    if (name.starts_with('[')) name.remove_prefix(1);
    for (const UnfoldingAxisName& a : kAxes) {
        if (!StartsWithNoCase(name, a.spelling)) continue;
        const std::string_view rest = name.substr(a.spelling.size());
        // The spelling must end a word: "Temporal" or "Gdnx" is no axis.
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front()))) continue;
        return RecognisedAxis{&a, WithoutFiller(rest)};
    }
    return std::nullopt;
}

}  // namespace ellipton
