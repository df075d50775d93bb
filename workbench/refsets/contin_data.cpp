#include "workbench/refsets/contin_data.h"

#include "workbench/refsets/fixed_fields.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

const std::vector<ClassRecipe>& ContinClasses() {
    static const std::vector<ClassRecipe> classes = {
        {"helix", Quantity::Helix},
        {"sheet", Quantity::Sheet},
        {"remainder", Quantity::TurnAndOther},
    };
    return classes;
}

std::string ContinReferenceText(const ReferenceSet& set, std::string_view title) {
    if (!set.Covers(ContinHighWl, ContinLowWl))
        throw InvalidValue("the spectra must cover 240 to 190 nm");
    std::string out =
        " CONTIN reference: " + std::string(title) + ", delta-epsilon, helix sheet remainder\n";
    out += std::to_string(set.proteins.size()) + " " + std::to_string(ContinHighWl) + " " +
           std::to_string(ContinLowWl) + "\n";
    for (std::size_t p = 0; p < set.proteins.size(); ++p) {
        const Protein& protein = set.proteins[p];
        out += protein.code;
        // Two decimals, as the shipped sources give spectra and fractions: their values
        // are kept exactly; other sets' are rounded to 0.01 delta-epsilon.
        for (const ClassRecipe& c : ContinClasses())
            out += FixedPoint(WrittenFraction(set.scheme, protein, c), 7, 2);
        out += "  " + protein.name + "\n";
        int onLine = 0;
        for (int wl = ContinHighWl; wl >= ContinLowWl; --wl) {
            out += FixedPoint(set.At(p, wl), 7, 2);
            if (++onLine == 10 || wl == ContinLowWl) {
                out += "\n";
                onLine = 0;
            }
        }
    }
    return out;
}

}  // namespace ellipton::refsets
