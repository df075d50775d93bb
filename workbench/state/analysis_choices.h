// What the user chose for the analyses, kept from one run to the next (and,
// through the kept settings, between sessions).
#pragma once

#include <cstdint>
#include <string>

#include "workbench/state/tables.h"

namespace ellipton {

// The reference proteins Varselec offers and the user's choices among them.
struct VarselecChoices {
    VarselecChoices() { ProteinSelected.fill(1); }

    Table<std::int16_t, 35> ProteinSelected;  // 1: ticked in the selection window
    // The names of the reference proteins, as the s.ori of the last run gives them.
    Table<std::string, 34> RefProteinName;
    // The s.ori text the last run read (its reference set's), whose names the
    // analysis of a result lists; empty: the program folder's.
    std::string referenceSpectra;
    std::int16_t ChosenCount = 0;
    Table<std::int16_t, 34> ChosenProtein;
    std::int16_t RemoveCount = 2;
    std::int32_t CombinationCount = 0;
    // The result analysis's criterion on the total content (0: not yet chosen).
    std::int16_t TotalMin = 0;
    std::int16_t TotalMax = 0;
};

// The settings of the self-consistent program version 2.
struct Tornal2Settings {
    std::int16_t iterations = 10;  // at least 1
    std::int16_t tolerance = 10;   // X: the total must lie between 100 - X and 100 + X
    std::int16_t model = 1;  // 1 pp2, 2 Kabsch & Sander, 3 Hennessey & Johnson, 4 Levitt & Greer
    std::int16_t classCount = 5;
    std::int16_t resultFormat = 1;  // 1 Summary, 2 Detailed
};

struct AnalysisChoices {
    VarselecChoices varselec;
    Tornal2Settings tornal2;
    std::int16_t residueCount = 0;  // the chain length the helix estimate was last given
};

}  // namespace ellipton
