#include "workbench/estimate/fraction_checks.h"

#include "workbench/state/number_text.h"

namespace ellipton::estimate {

std::vector<std::string> FractionFlags(std::span<const NamedFraction> fractions) {
    std::vector<std::string> flags;
    double total = 0;
    bool any = false;
    for (const NamedFraction& f : fractions) {
        if (!f.value) continue;
        any = true;
        total += *f.value;
        if (*f.value < -NegativeTolerance)
            flags.push_back(f.name + " is below zero (" + FormatPattern(*f.value, "0.00") +
                            "), which no protein can have: the method's solution is not physical");
    }
    if (!any) return flags;
    if (total > 10)
        flags.push_back("the fractions add up to " + FormatPattern(total, "0.0") +
                        ": they look like percentages, not fractions of 1");
    else if (total > 1 + TotalTolerance || total < 1 - TotalTolerance)
        flags.push_back("the fractions add up to " + FormatPattern(total, "0.00") +
                        ", far from 1: the spectrum's magnitude (concentration, path length) "
                        "may be off, or the method fits it poorly");
    return flags;
}

}  // namespace ellipton::estimate
