#include "workbench/analysis/wavelength_needs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace ellipton {

namespace {

struct Need {
    std::string_view method;
    WavelengthRange range;
};

constexpr std::array<Need, 7> kNeeds = {{
    {"lsq", {208, 230}},
    {"helix222", {222, 222}},
    {"k2d", {200, 240}},
    {"tornal3", {190, 240}},
    {"tornal2", {190, 240}},
    {"varselec", {190, 240}},
    {"contin", {190, 240}},
}};

std::string RangeText(const WavelengthRange& r) {
    return r.shortest == r.longest
               ? std::to_string(r.shortest) + " nm"
               : std::to_string(r.shortest) + " to " + std::to_string(r.longest) + " nm";
}

}  // namespace

std::optional<WavelengthRange> WavelengthsNeeded(const std::string& method) {
    for (const Need& n : kNeeds)
        if (n.method == method) return n.range;
    return std::nullopt;
}

std::optional<std::string> MissingWavelengths(const NanometreGrid& grid,
                                              const std::string& method) {
    const auto need = WavelengthsNeeded(method);
    if (!need) return std::nullopt;
    const std::string who = method == "k2d" ? std::string("K2D") : method;
    const std::string range = RangeText(*need);
    auto present = [&](int nm) {
        for (std::size_t i = 0; i < grid.wavelengths.size() && i < grid.values.size(); ++i)
            if (grid.wavelengths[i] == nm) return std::isfinite(grid.values[i]);
        return false;
    };
    int lowest = 0, highest = 0;
    bool any = false;
    for (int nm : grid.wavelengths) {
        lowest = any ? std::min(lowest, nm) : nm;
        highest = any ? std::max(highest, nm) : nm;
        any = true;
    }
    if (!any || lowest > need->shortest)
        return "the spectrum does not reach " + std::to_string(need->shortest) + " nm (" + who +
               " needs " + range + ")";
    if (highest < need->longest)
        return "the spectrum does not reach " + std::to_string(need->longest) + " nm (" + who +
               " needs " + range + ")";
    for (int nm = need->shortest; nm <= need->longest; ++nm)
        if (!present(nm))
            return "the spectrum has no value at " + std::to_string(nm) + " nm (" + who +
                   " needs every nanometre from " + range + ")";
    return std::nullopt;
}

}  // namespace ellipton
