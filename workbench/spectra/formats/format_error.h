// The refusal of an instrument file: the reason, in the user's words, why the
// file cannot be read as a spectrum. The caller names the file.
#pragma once

#include <stdexcept>
#include <string>

namespace ellipton {

class FormatError : public std::runtime_error {
  public:
    explicit FormatError(const std::string& reason) : std::runtime_error(reason) {}
};

// A file of CD measurements against something else than wavelength (a thermal
// melt, a denaturant titration, a run at one wavelength): no spectrum, though
// the unfolding analysis reads it.
class NotASpectrumError : public FormatError {
  public:
    using FormatError::FormatError;
};

}  // namespace ellipton
