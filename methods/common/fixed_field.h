// A number in a fixed-point field of a text file, as a Fortran Fw.d edit writes it.
#pragma once

#include <string>

namespace ellipton {

// Right-aligned in width columns (wider when the value needs it) with the given
// decimals; a value that rounds to zero carries no minus sign.
std::string fixedField(double value, int width, int decimals);

}  // namespace ellipton
