// Numbers in the fixed columns of the methods' reference files.
#pragma once

#include <string>

namespace ellipton::refsets {

// A fixed-point field as a Fortran Fw.d edit writes it, right-aligned in width
// columns; a value that rounds to zero is written without a minus sign. A value
// too wide for the field is InvalidValue (the set's checks keep them narrow).
std::string FixedPoint(double value, int width, int decimals);

// A whole number right-aligned in width columns.
std::string WholeNumber(long value, int width);

}  // namespace ellipton::refsets
