// The best estimate: a partial least squares regression from the spectrum to
// the four structure fractions, learnt from the reference proteins over the
// wavelengths the sample shares with them, with a standard uncertainty per
// class calibrated by leave-one-out over the same references, widened when the
// sample lies outside the references' span, when its spectrum is not rebuilt
// well, and when the other methods disagree with it. A sample whose spectrum
// is a reference protein's (within the spread of two measurements of one
// protein) is named and that protein is left out of the references.
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "workbench/analysis/fitted_spectrum.h"
#include "workbench/estimate/reference_set.h"
#include "workbench/spectra/formats/cd_unit.h"

namespace ellipton::estimate {

// PLS components: four minimise the leave-one-out error over the shipped
// references at every window from 175-240 to 200-240 nm.
inline constexpr int PlsComponents = 4;
// The sample's window must reach at least this far on both sides.
inline constexpr int WindowMustReachShort = 200;
inline constexpr int WindowMustReachLong = 230;
// A spectrum that stops above this says that the estimate used a shorter range
// (most instruments reach 180 nm; the references reach 175).
inline constexpr int QuietShortWl = 180;
// Two independent measurements of one protein in the shipped set differ by
// NRMSD 0.06; distinct proteins (with the 56 of a membrane set) by 0.087 or more.
inline constexpr double SelfMatchNrmsd = 0.07;

// How far tornal3, K2D and CONTIN stray from the estimate (root mean square
// over the methods, per class) for three in four of the 50 shipped proteins,
// each left out of every method's data: within this the methods' disagreement
// says nothing about the estimate's error; beyond it the uncertainty grows by
// DisagreementWeight times the excess (measured: with it, 89 % rather than 86 %
// of 56 proteins the data never saw lie within two uncertainties on sheet).
inline constexpr Fractions TypicalDisagreement = {0.064, 0.067, 0.018, 0.105};
inline constexpr double DisagreementWeight = 0.5;

// The sample in delta-epsilon at whole nanometres, in any order.
struct SampleSpectrum {
    std::vector<int> wavelengths;
    std::vector<double> deltaEpsilon;
};

// Another method's answer for the same spectrum (a class it lacks is empty).
struct OtherEstimate {
    std::string method;
    std::array<std::optional<double>, ClassCount> fractions;
};

struct SelfMatch {
    std::string name;
    Fractions structure{};
    double nrmsd = 0;
};

struct BestEstimate {
    Fractions fractions{};
    Fractions uncertainty{};  // standard uncertainty per class
    int longWl = 0, shortWl = 0;
    FittedSpectrum fitted;  // delta-epsilon, from the longest wavelength down
    double nrmsd = 0;
    int referencesUsed = 0;
    std::vector<SelfMatch> selfMatches;
    std::vector<std::string> warnings;  // plain words, for the user
};

// "this spectrum is reference protein X; its own structure is helix 0.73, ..."
std::string SelfMatchMessage(const SelfMatch& match);

// A spectrum the estimate cannot use, with the reason.
class EstimateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What leave-one-out over the references says about one window: the error to
// expect per class for a sample like the references, and how far from their
// centre (leverage) and how poorly rebuilt (NRMSD) a left-out reference still
// is at the 90th percentile: beyond these a sample is less like them.
struct Calibration {
    Fractions rmse{};
    double leverageLimit = 0;
    double rebuildLimit = 0;
};

Calibration Calibrate(const ReferenceSet& set, int longWl, int shortWl,
                      const std::vector<bool>& excluded);

// Computes estimates against one reference set; keeps the calibrations it has
// made, so that a batch of spectra on the same wavelengths calibrates once.
// Safe to share between threads.
class BestEstimator {
  public:
    explicit BestEstimator(ReferenceSet set) : set_(std::move(set)) {}

    const ReferenceSet& references() const { return set_; }

    // Throws EstimateError for a spectrum it cannot use.
    BestEstimate estimate(const SampleSpectrum& sample,
                          std::span<const OtherEstimate> others = {}) const;

  private:
    const Calibration& calibration(int longWl, int shortWl,
                                   const std::vector<bool>& excluded) const;

    ReferenceSet set_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Calibration> calibrations_;
};

}  // namespace ellipton::estimate
