// The least-squares fit's basis spectra, as DATA.CD in the program folder gives them.
#pragma once

#include <array>
#include <cstdint>

#include "workbench/state/tables.h"

namespace ellipton {

// One block of DATA.CD: up to 4 basis spectra tabulated at up to 1000 wavelengths.
struct RefSet {
    std::int16_t RefNcols = 0;
    std::int16_t RefNpts = 0;
    Table<std::int16_t, 1001> RefWl;
    Table2<double, 1001, 5> RefVal;
};

// DATA.CD's five blocks, indexed 1..5 (index 0 unused).
using BasisSpectra = std::array<RefSet, 6>;

}  // namespace ellipton
