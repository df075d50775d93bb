#include "workbench/refsets/varselec_data.h"

#include <set>

#include "workbench/refsets/fixed_fields.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

const std::vector<ClassRecipe>& VarselecClasses() {
    static const std::vector<ClassRecipe> classes = {
        {"Helix", Quantity::Helix},         {"AP sheet", Quantity::Sheet},
        {"PP sheet", Quantity::Unassigned}, {"Turn", Quantity::Turn},
        {"Other", Quantity::Other},
    };
    return classes;
}

std::vector<std::size_t> SelectVarselecProteins(const ReferenceSet& set) {
    // A protein measured twice would stand twice in a combination: its first
    // measurement is the one kept.
    constexpr auto wanted = static_cast<std::size_t>(VarselecProteinCount);
    std::vector<std::size_t> taken;
    std::set<std::string> names;
    for (std::size_t p = 0; p < set.proteins.size() && taken.size() < wanted; ++p)
        if (names.insert(set.proteins[p].name).second) taken.push_back(p);
    if (taken.size() < wanted)
        throw InvalidValue("the Varselec set needs " + std::to_string(VarselecProteinCount) +
                           " different proteins, the reference set has " +
                           std::to_string(taken.size()));
    return taken;
}

std::string VarselecSpectraText(const ReferenceSet& set) {
    std::string out;
    for (std::size_t p : SelectVarselecProteins(set)) {
        out += set.proteins[p].name + "\n";
        for (int wl = VarselecFirstWl; wl <= VarselecLastWl; ++wl) {
            const bool measured = wl <= set.firstWl && wl >= set.lastWl;
            out += std::to_string(wl) +
                   (measured ? FixedPoint(set.At(p, wl), 9, 2)
                             : std::string("  ") + VarselecUnmeasured) +
                   "\n";
        }
    }
    return out;
}

std::string VarselecStructuresText(const ReferenceSet& set, std::string_view title) {
    std::string out = " Structure fractions of the s.ori proteins: " + std::string(title) +
                      "\n  No   Helix AP sheet PP sheet   Turn   Other  Protein\n";
    int number = 0;
    for (std::size_t p : SelectVarselecProteins(set)) {
        out += WholeNumber(++number, 4);
        for (const ClassRecipe& c : VarselecClasses())
            out += FixedPoint(WrittenFraction(set.scheme, set.proteins[p], c), 8, 3);
        out += "  " + set.proteins[p].name + "\n";
    }
    return out;
}

}  // namespace ellipton::refsets
