// weights.dat: the trained maps of K2D as text. Lines starting with "#" are
// comments for the reader; the rest is numbers separated by blanks:
//   maps rows cols points classes
//   proteins median-distance largest-distance      (of the reference spectra)
//   then per map, per unit: its label (helix beta rest) and its prototype
//   (points values, 200 to 240 nm, mean residue ellipticity / 1000).
#pragma once

#include <string>
#include <string_view>

#include "methods/k2d/map_ensemble.h"

namespace ellipton::k2d {

// trainedOn names the reference proteins in a comment line.
std::string weightsText(const MapEnsemble& ensemble,
                        std::string_view trainedOn = "the reference proteins of data/sources");

// Reads what weightsText writes; InputError naming the file and line of the
// first fault (wrong sizes, a non-number, too few or too many numbers).
MapEnsemble readWeights(const std::string& file, std::string_view text);

}  // namespace ellipton::k2d
