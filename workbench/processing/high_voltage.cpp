#include "workbench/processing/high_voltage.h"

namespace ellipton {

std::optional<double> DefaultHtLimit(std::string_view family) {
    if (family == "Jasco text export") return 600;
    if (family == "Aviv data file") return 500;
    return std::nullopt;
}

}  // namespace ellipton
