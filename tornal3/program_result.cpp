#include "tornal3/program_result.h"

#include <charconv>
#include <cmath>

#include "workbench/analysis/program_result.h"

namespace tornal3 {

namespace {

using ellipton::MethodClass;

// Sets 1, 3, 4, 6, 7, 8: regular and distorted helix and strand.
const std::vector<MethodClass> split = {{"helix", "helix-regular"}, {"helix", "helix-distorted"},
                                        {"sheet", "sheet-regular"}, {"sheet", "sheet-distorted"},
                                        {"turn", "turn"},           {"other", "other"}};
// Set 2: alpha and 3-10 helix, sheet, turns, polyproline II, unordered.
const std::vector<MethodClass> halden = {{"helix", "helix-alpha"}, {"helix", "helix-310"},
                                         {"sheet", "sheet"},       {"turn", "turn"},
                                         {"pp2", "pp2"},           {"other", "other"}};
// Set 5: helix, sheet, turns, polyproline II, unordered.
const std::vector<MethodClass> five = {
    {"helix", "helix"}, {"sheet", "sheet"}, {"turn", "turn"}, {"pp2", "pp2"}, {"other", "other"}};

// A single-precision value as the decimal it stands for ("0.693098"), not
// the double nearest to its binary value ("0.6930983662605286").
double decimal(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double v = 0;
    std::from_chars(text, end, v);
    return v;
}

}  // namespace

std::string resultText(const SampleRun& run, const ReferenceSet& set, const float* F,
                       const float* rebuilt) {
    ellipton::ProgramResult r;
    r.program = "tornal3_mod";
    const std::vector<MethodClass>& classes =
        set.IBasis == 2 ? halden : (set.IBasis == 5 ? five : split);
    std::vector<double> fractions;
    for (int j = 0; j < set.NSS; ++j) fractions.push_back(decimal(F[j]));
    ellipton::AddClassFractions(r, classes, fractions);
    ellipton::FittedSpectrum fit;
    for (int i = 0; i < run.NCD; ++i) {
        fit.wavelengths.push_back(static_cast<int>(std::lround(run.WLBegin)) - i);
        fit.measured.push_back(decimal(run.b[i]));
        fit.fitted.push_back(decimal(rebuilt[i]));
    }
    ellipton::SetFit(r, std::move(fit));
    return ellipton::ProgramResultText(r);
}

}  // namespace tornal3
