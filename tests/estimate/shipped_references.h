// The reference set shipped in data/, read once for the estimate's tests.
#pragma once

#include "workbench/estimate/best_estimate.h"
#include "workbench/estimate/reference_set.h"

namespace ellipton::estimate::testing {

inline const ReferenceSet& ShippedReferences() {
    static const ReferenceSet set = LoadReferenceSet(ELLIPTON_SOURCE_DIR "/data");
    return set;
}

// A reference protein's spectrum as a sample, over [shortWl, longWl] of the set.
inline SampleSpectrum SampleOf(const ReferenceSet& set, std::size_t protein) {
    SampleSpectrum s;
    for (int wl = set.shortWl; wl <= set.longWl; ++wl) {
        s.wavelengths.push_back(wl);
        s.deltaEpsilon.push_back(set.at(protein, wl));
    }
    return s;
}

inline std::size_t IndexOf(const ReferenceSet& set, const std::string& name) {
    for (std::size_t p = 0; p < set.proteins.size(); ++p)
        if (set.proteins[p].name == name) return p;
    throw std::runtime_error("no reference protein " + name);
}

}  // namespace ellipton::estimate::testing
