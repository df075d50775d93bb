// Spectra as a load leaves them, made in a test without a file.
#pragma once

#include <functional>
#include <string>

#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {

// A spectrum read from path at one point per nanometre from first to last nm.
inline Spectrum NanometreSpectrum(const std::string& path, int first, int last,
                                  const std::function<double(int)>& value) {
    Spectrum sp;
    sp.sourcePath = path;
    sp.originalUnit = SpectrumUnit::MeanResidueEllipticity;
    sp.firstWavelength = first;
    sp.lastWavelength = last;
    for (int wl = first; wl <= last; ++wl) {
        sp.values.push_back(value(wl));
        sp.perNanometre.wavelengths.push_back(wl);
        sp.perNanometre.values.push_back(value(wl));
    }
    return sp;
}

// Makes sp the spectrum the Fit menu analyses, in slot 1.
inline void Analyse(SpectrumSet& spectra, Spectrum sp) {
    spectra.store(1, std::move(sp));
    spectra.setCount(1);
}

// The analysed spectrum as if it had been read from path.
inline void AnalysedFrom(SpectrumSet& spectra, const std::string& path) {
    Spectrum sp = spectra.analysed();
    sp.sourcePath = path;
    Analyse(spectra, std::move(sp));
}

}  // namespace ellipton::testing
