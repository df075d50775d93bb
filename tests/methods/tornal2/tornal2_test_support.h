// Helpers for the tornal2 tests: test.dat as the workbench writes it, the
// SP175 reference proteins of data/sources, and reference sets built from them
// by the generator.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "workbench/refsets/method_data.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/refsets/tornal2_data.h"

namespace t2test {

namespace fs = std::filesystem;

// test.dat written by the workbench for a spectrum of mean residue ellipticity
// mre[0..] at first..last nm (first the shortest), with the start settings.
std::string workbenchTestDat(int first, int last, const std::vector<double>& mre);

// The 50 reference proteins as the generator reads them from data/sources.
const ellipton::refsets::ReferenceSet& sourceProteins();

// Writes cddata.t2 and, as "ssdata", the model's file for these proteins into dir.
void writeReferenceSet(const fs::path& dir, const ellipton::refsets::ReferenceSet& proteins,
                       const std::string& modelFile);

// Fields 1..7 of the average line of an output (helix, beta, turn, PP2, others,
// sum, CD RMS); a blank field is NaN. Empty when the output has no average line.
std::vector<double> averageFields(const std::string& output);

}  // namespace t2test
