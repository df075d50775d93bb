// What a reference set gives each method that learns from proteins: its
// reference files (built into the run's own folder by the caller), the classes
// of the method the set cannot give, and why a method cannot use a set at all.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

enum class Method { Tornal3, Tornal2, K2D, Contin, Varselec };
inline constexpr std::array<Method, 5> AllMethods = {Method::Tornal3, Method::Tornal2, Method::K2D,
                                                     Method::Contin, Method::Varselec};
// The method's name as the Fit menu and the summary call it.
const char* MethodName(Method method);

struct DataFile {
    std::string name;
    std::string text;
};

// The sample's spectrum in delta-epsilon, from firstWl falling by 1 nm.
struct SampleSpectrum {
    int firstWl = 0;
    std::vector<double> deltaEpsilon;
};

// tornal3_mod and tornal2 hold the sample and at most 50 reference proteins.
constexpr std::size_t SelfConsistentCapacity = 50;

// Why the method cannot use the set (the wavelengths it needs, the proteins it
// needs), or "" when it can.
std::string UnusableReason(const ReferenceSet& set, Method method);

// The labels of the method's classes that the set's classes cannot give.
std::vector<std::string> UnformedClasses(ClassScheme scheme, Method method);

// The indices of the count proteins whose spectra are closest to the sample's
// (root-mean-square difference over highWl..lowWl and the sample's range), in
// the set's order; all of them when the set holds no more. With no wavelength
// in common, the first count.
std::vector<std::size_t> NearestProteins(const ReferenceSet& set, const SampleSpectrum& sample,
                                         int highWl, int lowWl, std::size_t count);

// The proteins the self-consistent methods get for this sample: the whole set,
// or the SelfConsistentCapacity closest over the method's window.
std::vector<std::size_t> SelfConsistentProteins(const ReferenceSet& set, Method method,
                                                const SampleSpectrum& sample);

// The method's reference files for these proteins (indices into the set, in
// order; K2D, CONTIN and Varselec take the whole set and ignore them). A file
// the set's classes cannot fill (set 3, the Kabsch & Sander model of a
// four-class set) is left out. InvalidValue when the set cannot serve the method.
std::vector<DataFile> MethodFiles(const ReferenceSet& set, std::string_view title, Method method,
                                  const std::vector<std::size_t>& proteins);

// All the indices of the set, in order.
std::vector<std::size_t> AllProteins(const ReferenceSet& set);

}  // namespace ellipton::refsets
