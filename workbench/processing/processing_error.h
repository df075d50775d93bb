// The refusal of a processing step: why the scans cannot be processed as asked,
// in the user's words (the files, ranges and values concerned).
#pragma once

#include <stdexcept>
#include <string>

namespace ellipton {

class ProcessingError : public std::runtime_error {
  public:
    explicit ProcessingError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace ellipton
