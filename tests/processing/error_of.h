// The reason a processing call refuses, for tests that check the user's words.
#pragma once

#include <string>

#include "workbench/processing/processing_error.h"

namespace ellipton::testing {

// The ProcessingError's message, or "(no error)" when the call succeeds.
template <class Call>
std::string ErrorOf(Call&& call) {
    try {
        call();
    } catch (const ProcessingError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace ellipton::testing
