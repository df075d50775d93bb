// The refusal of an instrument file: the reason, in the user's words, why the
// file cannot be read as a spectrum. The caller names the file.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace ellipton {

class FormatError : public std::runtime_error {
  public:
    explicit FormatError(const std::string& reason) : std::runtime_error(reason) {}
};

// A file of CD measurements against something else than wavelength (a thermal
// melt, a denaturant titration, a run at one wavelength): no spectrum. reason
// says what it runs against ("its first column is Temp (C), not wavelength");
// the message adds what the file is and where it can be read (NotASpectrum).
class NotASpectrumError : public FormatError {
  public:
    NotASpectrumError(std::string reason, const std::string& message)
        : FormatError(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

}  // namespace ellipton
