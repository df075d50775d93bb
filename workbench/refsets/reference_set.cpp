// Classes, codes and the joining of reference sets.
#include "workbench/refsets/reference_set.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "workbench/state/errors.h"

namespace ellipton::refsets {

const std::vector<std::string>& ClassColumns(ClassScheme scheme) {
    static const std::vector<std::string> six = {
        "helix_regular", "helix_distorted", "strand_regular", "strand_distorted", "turn", "other"};
    static const std::vector<std::string> four = {"helix", "sheet", "turn", "other"};
    return scheme == ClassScheme::SixClasses ? six : four;
}

std::optional<double> Fraction(ClassScheme scheme, const Protein& p, Quantity q) {
    const std::vector<double>& f = p.fractions;
    // Sums start from 0 and add in class order, so that the same sources give the
    // same bits whichever method asks.
    auto sum = [&](std::initializer_list<int> classes) {
        double s = 0;
        for (int c : classes) s += f[static_cast<std::size_t>(c)];
        return s;
    };
    if (scheme == ClassScheme::SixClasses) {
        switch (q) {
            case Quantity::Helix:
                return sum({HelixRegular, HelixDistorted});
            case Quantity::Sheet:
                return sum({StrandRegular, StrandDistorted});
            case Quantity::Turn:
                return sum({Turn});
            case Quantity::Other:
                return sum({Other});
            case Quantity::TurnAndOther:
                return sum({Turn, Other});
            case Quantity::HelixRegular:
                return sum({HelixRegular});
            case Quantity::HelixDistorted:
                return sum({HelixDistorted});
            case Quantity::StrandRegular:
                return sum({StrandRegular});
            case Quantity::StrandDistorted:
                return sum({StrandDistorted});
            case Quantity::Unassigned:
                return std::nullopt;
        }
    }
    switch (q) {
        case Quantity::Helix:
            return sum({FourHelix});
        case Quantity::Sheet:
            return sum({FourSheet});
        case Quantity::Turn:
            return sum({FourTurn});
        case Quantity::Other:
            return sum({FourOther});
        case Quantity::TurnAndOther:
            return sum({FourTurn, FourOther});
        default:
            return std::nullopt;
    }
}

double WrittenFraction(ClassScheme scheme, const Protein& p, const ClassRecipe& c) {
    return Fraction(scheme, p, c.quantity).value_or(0.0);
}

std::vector<std::string> UnformedClasses(ClassScheme scheme,
                                         const std::vector<ClassRecipe>& classes) {
    // Any protein tells: what a scheme can form does not depend on the values.
    Protein probe;
    probe.fractions.assign(ClassColumns(scheme).size(), 0.0);
    std::vector<std::string> unformed;
    for (const ClassRecipe& c : classes) {
        if (Fraction(scheme, probe, c.quantity)) continue;
        std::string label = c.label;
        while (!label.empty() && label.back() == ' ') label.pop_back();
        unformed.push_back(label);
    }
    return unformed;
}

bool FormsAll(ClassScheme scheme, const std::vector<ClassRecipe>& classes) {
    Protein probe;
    probe.fractions.assign(ClassColumns(scheme).size(), 0.0);
    return std::all_of(classes.begin(), classes.end(), [&](const ClassRecipe& c) {
        return c.quantity == Quantity::Unassigned || Fraction(scheme, probe, c.quantity);
    });
}

namespace {

// Name -> codes of its first, second, ... measurement: the codes the shipped
// files have always given the SP175 proteins, which data/README.md lists.
const std::map<std::string, std::vector<std::string>, std::less<>>& ShippedCodes() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"Aldolase", {"ALDO"}},
        {"Alkaline Phosphatase", {"ALKP"}},
        {"alpha-bungarotoxin", {"ABTX"}},
        {"alpha-chymotrypsin", {"ACHT"}},
        {"alpha-chymotrypsinogen", {"ACHG"}},
        {"Aprotinin", {"APRO"}},
        {"Avidin", {"AVID"}},
        {"beta-amylase", {"BAMY"}},
        {"C-Phycocyanin", {"CPHC"}},
        {"Calmodulin", {"CALM"}},
        {"Carbonic Anhydrase I", {"CAH1"}},
        {"Carbonic Anhydrase II", {"CAH2"}},
        {"Carboxypeptidase A", {"CBPA"}},
        {"Catalase", {"CATA"}},
        {"Ceruloplasmin", {"CERU"}},
        {"Concanavalin A", {"CONA"}},
        {"gamma-D-crystallin", {"GDC1", "GDC2"}},
        {"gamma-S-crystallin (C Terminus)", {"GSCC"}},
        {"DNase-1", {"DNS1"}},
        {"Elastase", {"ELAS"}},
        {"Ferredoxin", {"FERR"}},
        {"Glucose Oxidase", {"GLOX"}},
        {"Glutamate Dehydrogenase", {"GLDH"}},
        {"Glycogen Phosphorylase-b", {"GPHB"}},
        {"Haloalkane Dehalogenase", {"HALO"}},
        {"Hemoglobin", {"HEMO"}},
        {"Serum Albumin", {"SALB"}},
        {"Insulin", {"INSU"}},
        {"Jacalin", {"JACA"}},
        {"Lentil Lectin", {"LENL"}},
        {"Leptin", {"LEPT"}},
        {"Lysozyme", {"LYSO"}},
        {"Monellin", {"MONE"}},
        {"Myoglobin", {"MYO1", "MYO2"}},
        {"NmrA", {"NMRA"}},
        {"Ovotransferrin", {"OVTF"}},
        {"Papain", {"PAPA"}},
        {"Pectate Lyase C", {"PELC"}},
        {"Pepsinogen", {"PEPG"}},
        {"Phospholipase", {"PHOL"}},
        {"PNMT", {"PNMT"}},
        {"Pyruvate Kinase", {"PYRK"}},
        {"Rhodanese", {"RHOD"}},
        {"Streptavidin", {"STRV"}},
        {"Subtilisin A", {"SUBA"}},
        {"Superoxide Dismutase [Cu-Zn]", {"SODC"}},
        {"Triose Phosphate Isomerase", {"TPIS"}},
        {"Ubiquitin", {"UBIQ"}},
    };
    return table;
}

// A code from the name's letters and digits (padded with X), made different
// from the codes taken by a number at its end.
std::string MadeCode(const std::string& name, const std::set<std::string>& taken) {
    std::string base;
    for (unsigned char c : name)
        if (std::isalnum(c) && base.size() < 4) base += static_cast<char>(std::toupper(c));
    base.resize(4, 'X');
    if (!taken.count(base)) return base;
    for (int n = 2;; ++n) {
        const std::string number = std::to_string(n);
        const std::string code = base.substr(0, 4 - number.size()) + number;
        if (!taken.count(code)) return code;
    }
}

}  // namespace

std::vector<std::string> ProteinCodes(const std::vector<std::string>& names) {
    std::vector<std::string> codes(names.size());
    std::set<std::string> taken;
    std::map<std::string, std::size_t> seen;
    // The shipped codes first, so that a made code never takes one of them.
    for (std::size_t p = 0; p < names.size(); ++p) {
        const std::size_t occurrence = seen[names[p]]++;
        const auto it = ShippedCodes().find(names[p]);
        if (it != ShippedCodes().end() && occurrence < it->second.size()) {
            codes[p] = it->second[occurrence];
            taken.insert(codes[p]);
        }
    }
    for (std::size_t p = 0; p < names.size(); ++p)
        if (codes[p].empty()) {
            codes[p] = MadeCode(names[p], taken);
            taken.insert(codes[p]);
        }
    return codes;
}

ReferenceSet FoldedToFourClasses(const ReferenceSet& set) {
    if (set.scheme == ClassScheme::FourClasses) return set;
    ReferenceSet folded = set;
    folded.scheme = ClassScheme::FourClasses;
    for (Protein& p : folded.proteins) {
        const Protein six = p;
        p.fractions.clear();
        for (Quantity q : {Quantity::Helix, Quantity::Sheet, Quantity::Turn, Quantity::Other})
            p.fractions.push_back(*Fraction(ClassScheme::SixClasses, six, q));
    }
    return folded;
}

ReferenceSet Joined(const ReferenceSet& first, const ReferenceSet& second) {
    if (first.scheme != second.scheme)
        throw InvalidValue("two reference sets in different classes cannot be joined");
    ReferenceSet joined;
    joined.scheme = first.scheme;
    joined.firstWl = std::min(first.firstWl, second.firstWl);
    joined.lastWl = std::max(first.lastWl, second.lastWl);
    if (joined.firstWl < joined.lastWl)
        throw InvalidValue("the two reference sets share no wavelength");
    std::vector<std::string> names;
    for (const ReferenceSet* set : {&first, &second})
        for (std::size_t p = 0; p < set->proteins.size(); ++p) {
            Protein protein = set->proteins[p];
            protein.deltaEpsilon.clear();
            for (int wl = joined.firstWl; wl >= joined.lastWl; --wl)
                protein.deltaEpsilon.push_back(set->At(p, wl));
            names.push_back(protein.name);
            joined.proteins.push_back(std::move(protein));
        }
    const std::vector<std::string> codes = ProteinCodes(names);
    for (std::size_t p = 0; p < codes.size(); ++p) joined.proteins[p].code = codes[p];
    return joined;
}

}  // namespace ellipton::refsets
