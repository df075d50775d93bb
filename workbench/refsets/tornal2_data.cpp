#include "workbench/refsets/tornal2_data.h"

#include <algorithm>

#include "workbench/refsets/fixed_fields.h"
#include "workbench/refsets/tornal3_data.h"

namespace ellipton::refsets {

const Tornal2Model& Tornal2PpModel() {
    static const Tornal2Model model{
        "ssdata.p2",
        "pp2 model: helix, sheet, turn, PP2 (0: not assigned by the sources), unordered",
        Set5Classes(),
        {1, 2, 3, 4, 5}};
    return model;
}

const Tornal2Model& Tornal2KsModel() {
    static const Tornal2Model model{
        "ssdata.ks",
        "Kabsch & Sander model: the six DSSP classes of the crystal structures",
        Set3Classes(),
        {1, 1, 2, 2, 3, 5}};
    return model;
}

std::string Tornal2SpectraText(const ReferenceSet& set, std::string_view title,
                               const std::vector<std::size_t>& chosen) {
    const int lastWl = std::max(set.lastWl, set.firstWl - (Tornal2MaxPoints - 1));
    std::string out = " " + std::string(title) + ": CD in delta-epsilon, 1 nm steps\n";
    out += WholeNumber(static_cast<long>(chosen.size()), 5) + WholeNumber(set.firstWl, 5) +
           WholeNumber(lastWl, 5) + "\n";
    for (std::size_t p : chosen) {
        out += " " + set.proteins[p].code + "  " + set.proteins[p].name + "\n";
        int onLine = 0;
        for (int wl = set.firstWl; wl >= lastWl; --wl) {
            out += FixedPoint(set.At(p, wl), 7, 2);
            if (++onLine == 10 || wl == lastWl) {
                out += "\n";
                onLine = 0;
            }
        }
    }
    return out;
}

std::string Tornal2ModelText(const ReferenceSet& set, std::string_view title,
                             const Tornal2Model& model, const std::vector<std::size_t>& chosen) {
    std::string out = " " + std::string(title) + ", " + model.title + "\n";
    out += WholeNumber(static_cast<long>(chosen.size()), 5) +
           WholeNumber(static_cast<long>(model.classes.size()), 5) + "\n";
    for (const ClassRecipe& c : model.classes) {
        std::string label = c.label;
        while (!label.empty() && label.back() == ' ') label.pop_back();
        out += " " + label;
    }
    out += "\n";
    for (int column : model.summaryColumns) out += WholeNumber(column, 5);
    out += "\n";
    for (std::size_t p : chosen) {
        out += " " + set.proteins[p].code;
        for (const ClassRecipe& c : model.classes)
            out += FixedPoint(WrittenFraction(set.scheme, set.proteins[p], c), 8, 3);
        out += "\n";
    }
    return out;
}

}  // namespace ellipton::refsets
