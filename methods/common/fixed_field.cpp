#include "methods/common/fixed_field.h"

#include <cstdio>

namespace ellipton {

std::string fixedField(double value, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    std::string text = buf;
    if (text.find_first_not_of(" -0.") == std::string::npos) {
        std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, 0.0);
        text = buf;
    }
    return text;
}

}  // namespace ellipton
