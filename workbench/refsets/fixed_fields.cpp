#include "workbench/refsets/fixed_fields.h"

#include <cstdio>

#include "methods/common/fixed_field.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

std::string FixedPoint(double value, int width, int decimals) {
    const std::string text = fixedField(value, width, decimals);
    if (static_cast<int>(text.size()) > width)
        throw InvalidValue("the value " + text + " does not fit a field of " +
                           std::to_string(width) + " columns");
    return text;
}

std::string WholeNumber(long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", width, value);
    return buf;
}

}  // namespace ellipton::refsets
