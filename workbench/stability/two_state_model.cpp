#include "workbench/stability/two_state_model.h"

#include <cmath>

namespace ellipton {

namespace {

double TitrationKelvin(const TwoStateModel& model) {
    return model.temperatureC.value_or(DefaultTitrationC) + KelvinOffset;
}

}  // namespace

LogK LogEquilibrium(const TwoStateModel& model, const Transition& t, double x) {
    if (model.kind == Denaturation::Chemical) {
        // ln K = −m·(Cm − [D])/RT
        const double rt = GasConstantKj * TitrationKelvin(model);
        return {-t.steepness * (t.midpoint - x) / rt, -t.steepness / rt, -(t.midpoint - x) / rt};
    }
    const double temp = x + KelvinOffset;
    const Stability g = ThermalStabilityAt(model, t, x);
    const double rt = GasConstantKj * temp;
    return {-g.value / rt, -g.byMidpoint / rt, -g.bySteepness / rt};
}

Stability ThermalStabilityAt(const TwoStateModel& model, const Transition& t, double temperatureC) {
    const double temp = temperatureC + KelvinOffset;
    const double tm = t.midpoint + KelvinOffset;
    const double dh = t.steepness;
    const double dcp = model.dcpKjMolK;
    const double value =
        dh * (1 - temp / tm) + (dcp == 0 ? 0 : dcp * (temp - tm - temp * std::log(temp / tm)));
    const double byTm = dh * temp / (tm * tm) + dcp * (temp / tm - 1);
    return {value, byTm, 1 - temp / tm};
}

double FractionUnfolded(const TwoStateModel& model, const Transition& t, double x) {
    const double lnK = LogEquilibrium(model, t, x).value;
    // K/(1+K) = 1/(1+exp(−ln K)), written so that neither branch overflows.
    if (lnK >= 0) return 1 / (1 + std::exp(-lnK));
    const double k = std::exp(lnK);
    return k / (1 + k);
}

double TransitionWidth(const TwoStateModel& model, const Transition& t) {
    // ln K runs from −ln 9 to +ln 9; near the midpoint d(ln K)/dx is
    // ΔHm/(R·Tm²) (thermal) or m/RT (chemical).
    const double twoLn9 = 2 * std::log(9.0);
    if (model.kind == Denaturation::Chemical)
        return twoLn9 * GasConstantKj * TitrationKelvin(model) / t.steepness;
    const double tm = t.midpoint + KelvinOffset;
    return twoLn9 * GasConstantKj * tm * tm / t.steepness;
}

}  // namespace ellipton
