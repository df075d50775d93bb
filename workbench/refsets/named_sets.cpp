#include "workbench/refsets/named_sets.h"

#include <algorithm>
#include <cctype>

#include "workbench/refsets/set_tables.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

std::string ChoiceText(const SetChoice& choice) {
    switch (choice.kind) {
        case SetKind::Soluble:
            return "soluble";
        case SetKind::SolubleAndMembrane:
            return "membrane";
        case SetKind::Own:
            return choice.spectraPath + ":" + choice.fractionsPath;
    }
    return "soluble";
}

SetChoice ParseChoice(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "soluble") return {};
    if (lower == "membrane") return {SetKind::SolubleAndMembrane, {}, {}};
    std::size_t colon = lower.find(".csv:");
    colon = colon == std::string::npos ? text.rfind(':') : colon + 4;
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        throw InvalidValue(
            "a reference set is soluble, membrane or SPECTRA.csv:FRACTIONS.csv, not \"" +
            std::string(text) + "\"");
    return {SetKind::Own, std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

const char* ChoiceName(SetKind kind) {
    switch (kind) {
        case SetKind::Soluble:
            return "Soluble";
        case SetKind::SolubleAndMembrane:
            return "Soluble + membrane";
        case SetKind::Own:
            return "Your own";
    }
    return "";
}

ReferenceSet ReadSolubleSet(const std::string& folder) {
    return ReadReferenceSetFiles(folder + "/" + SolubleSpectraFile,
                                 folder + "/" + SolubleFractionsFile);
}

ReferenceSet ReadSolubleAndMembraneSet(const std::string& folder) {
    const ReferenceSet membrane = ReadReferenceSetFiles(folder + "/" + MembraneSpectraFile,
                                                        folder + "/" + MembraneFractionsFile);
    ReferenceSet soluble = FoldedToFourClasses(ReadSolubleSet(folder));
    for (Protein& p : soluble.proteins)
        if (p.kind.empty()) p.kind = "soluble";
    return Joined(soluble, membrane);
}

}  // namespace ellipton::refsets
