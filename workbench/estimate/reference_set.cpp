#include "workbench/estimate/reference_set.h"

#include <fstream>
#include <sstream>

#include "methods/common/input_error.h"
#include "methods/tornal2/reference_data.h"

namespace ellipton::estimate {

namespace {

// The class of the four that a structure file's summary column counts in:
// helix, beta, turn, and both polyproline and the rest as other.
StructureClass ClassOfSummaryColumn(int column) {
    switch (column) {
        case 1:
            return Helix;
        case 2:
            return Sheet;
        case 3:
            return Turn;
        default:
            return Other;
    }
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReferenceSetError(path + " cannot be read: the best estimate needs it");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ReferenceSet ParseReferenceSet(const std::string& spectraFile, std::string_view spectraText,
                               const std::string& structuresFile, std::string_view structuresText) {
    try {
        const auto spectra = tornal2::parseReferenceSpectra(spectraFile, spectraText);
        const auto model = tornal2::parseStructureModel(structuresFile, structuresText);
        tornal2::checkSameProteins(spectra, model);
        ReferenceSet set;
        set.longWl = spectra.longWl;
        set.shortWl = spectra.shortWl;
        for (std::size_t p = 0; p < spectra.codes.size(); ++p) {
            ReferenceProtein protein;
            protein.code = spectra.codes[p];
            protein.name = spectra.names[p].empty() ? protein.code : spectra.names[p];
            protein.deltaEpsilon = spectra.values[p];
            for (std::size_t c = 0; c < model.labels.size(); ++c)
                protein.fractions[ClassOfSummaryColumn(model.summaryColumns[c])] +=
                    model.fractions[p][c];
            set.proteins.push_back(std::move(protein));
        }
        return set;
    } catch (const methods::InputError& e) {
        throw ReferenceSetError(e.what());
    }
}

ReferenceSet FromReferenceSet(const refsets::ReferenceSet& set) {
    ReferenceSet out;
    out.longWl = set.firstWl;
    out.shortWl = set.lastWl;
    for (const refsets::Protein& p : set.proteins) {
        ReferenceProtein protein{p.code, p.name, p.deltaEpsilon, {}};
        int c = 0;
        for (refsets::Quantity q : {refsets::Quantity::Helix, refsets::Quantity::Sheet,
                                    refsets::Quantity::Turn, refsets::Quantity::Other})
            protein.fractions[c++] = *refsets::Fraction(set.scheme, p, q);
        out.proteins.push_back(std::move(protein));
    }
    return out;
}

ReferenceSet LoadReferenceSet(const std::string& programDir) {
    const std::string spectra = programDir + "/" + ReferenceSpectraFile;
    const std::string structures = programDir + "/" + ReferenceStructuresFile;
    return ParseReferenceSet(spectra, FileText(spectra), structures, FileText(structures));
}

}  // namespace ellipton::estimate
