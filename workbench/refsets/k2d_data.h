// weights.dat of K2D: Kohonen maps trained on a set's proteins, with their
// spectra from 200 to 240 nm and their structure in three classes. Training is
// seeded as for the shipped maps, so a set always gives the same maps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "methods/k2d/kohonen_map.h"
#include "workbench/refsets/reference_set.h"

namespace ellipton::refsets {

// Helix, beta and the rest (turn + other), as K2D labels its units.
const std::vector<ClassRecipe>& K2dClasses();

// The spectra as the program reads them from GD.DAT (mean residue ellipticity /
// 1000, 200 to 240 nm ascending) and the structures in K2dClasses order; the set
// must cover 240..200 nm.
k2d::TrainingSet K2dTrainingSet(const ReferenceSet& set);

// The maps trained with the shipped settings, as the text of weights.dat.
std::string K2dWeightsText(const ReferenceSet& set, std::string_view title);

}  // namespace ellipton::refsets
