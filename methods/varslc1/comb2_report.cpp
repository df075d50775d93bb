#include "methods/varslc1/comb2_report.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "methods/common/comparison_file.h"

namespace ellipton::varslc1 {

namespace {

// "178-239" style ranges of ascending whole numbers.
std::string ranges(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(values[i]);
        if (j > i) out += "-" + std::to_string(values[j]);
        i = j + 1;
    }
    return out;
}

std::string classLabel(int c) {
    static const char* labels[ClassCount] = {"Helix", "AP sheet", "PP sheet", "Turn", "Other"};
    return labels[c];
}

}  // namespace

std::string fractionText(double value) {
    char buf[32];
    const double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0) return "0.000";
    for (int decimals = 3; decimals >= 0; --decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        std::string text = buf;
        // "-0.052" -> "-.052": the leading zero gives way to the third decimal.
        if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
        if (text.size() <= 5) return std::string(5 - text.size(), ' ') + text;
    }
    return "*****";
}

std::string comb2Head(const VarselecInput& input, const FitProblem& problem) {
    std::string h;
    auto line = [&h](const std::string& s) { h += s + "\n"; };
    line(" VARSELEC: variable selection, Ellipton's varslc1");
    line(" Method: P. Manavalan and W. C. Johnson, Anal. Biochem. 167:76-85 (1987)");
    line(" Sample: " + input.sampleName);
    line(" Spectrum: " + std::to_string(input.sampleFirstWl) + " to " +
         std::to_string(input.sampleLastWl()) + " nm, delta-epsilon");
    line(" Reference proteins chosen: " + std::to_string(input.chosen.size()) + " of " +
         std::to_string(input.references.size()) + " (s.ori)");
    line(" Removed from each combination: " +
         std::to_string(input.chosen.size() - static_cast<std::size_t>(input.kept)) +
         "; proteins in each fit: " + std::to_string(input.kept));
    line(" Singular vectors kept in each fit: at most " + std::to_string(input.singularVectors));
    line(" Wavelengths fitted: " + ranges(problem.wavelengths) + " nm (" +
         std::to_string(problem.wavelengths.size()) + " points)");
    std::vector<int> unfitted;
    for (int wl = input.sampleFirstWl; wl <= input.sampleLastWl(); ++wl)
        if (!std::binary_search(problem.wavelengths.begin(), problem.wavelengths.end(), wl))
            unfitted.push_back(wl);
    if (!unfitted.empty())
        line(" Not fitted: " + ranges(unfitted) +
             " nm, where a chosen reference protein has no measured value");
    line(" Reference structures: crystal structures (DSSP) in five classes. They do not tell");
    line(" parallel from antiparallel strands: the whole sheet fraction stands under AP sheet,");
    line(" PP sheet is 0.");
    line(" Number of combinations: " + std::to_string(input.combinations));
    line("");
    line(" Reference proteins:");
    for (int p : input.chosen) {
        char num[16];
        std::snprintf(num, sizeof num, "%4d  ", p + 1);
        line(num + input.references[p].name);
    }
    line("");
    std::string heading = "    Comb";
    for (int c = 0; c < ClassCount; ++c) {
        std::string label = classLabel(c).substr(0, 5);
        heading += std::string(6 - label.size(), ' ') + label;
    }
    heading += "   Total  fit rms        Proteins used";
    line(heading);
    return h;
}

void appendCombinationLine(std::string& out, long number, const CombinationFit& fit,
                           const std::vector<int>& proteins) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8ld ", number);
    out += buf;
    for (double f : fit.fractions) {
        out += ' ';
        out += fractionText(f);
    }
    out += "  ";
    out += fractionText(fit.total);
    std::snprintf(buf, sizeof buf, "%8.3f", fit.rms);
    out += std::strlen(buf) == 8 ? buf : "********";
    out += "        ";
    for (std::size_t j = 0; j < proteins.size(); ++j) {
        std::snprintf(buf, sizeof buf, "%2d", proteins[j]);
        out += buf;
        if (j + 1 < proteins.size()) out += ' ';
    }
    out += '\n';
}

bool averagedByDefault(const std::string& totalText) {
    char* end = nullptr;
    const double total = 100 * std::strtod(totalText.c_str(), &end);
    return end != totalText.c_str() && total >= AveragedTotalMin && total <= AveragedTotalMax;
}

namespace {

// The sample and the mean rebuilt spectrum, from the longest wavelength down.
std::string meanComparison(const FitProblem& problem, const Eigen::VectorXd& rebuiltSum,
                           long averaged) {
    std::vector<int> wavelengths(problem.wavelengths.rbegin(), problem.wavelengths.rend());
    std::vector<double> sample, rebuilt;
    for (auto i = static_cast<Eigen::Index>(problem.wavelengths.size()) - 1; i >= 0; --i) {
        sample.push_back(problem.sample(i));
        rebuilt.push_back(rebuiltSum(i) / static_cast<double>(averaged));
    }
    return methods::comparisonText(wavelengths, sample, rebuilt);
}

}  // namespace

std::string varselecReport(const VarselecInput& input, std::string* comparison,
                           ProgramResult* result) {
    const FitProblem problem = buildFitProblem(input);
    std::string out = comb2Head(input, problem);
    // Each line is about 60 characters and three per protein.
    out.reserve(out.size() + static_cast<std::size_t>(input.combinations) *
                                 (64 + 3 * static_cast<std::size_t>(input.kept)));
    CombinationFitter fitter(problem, input.singularVectors);
    Combinations combinations(static_cast<int>(input.chosen.size()), input.kept);
    std::vector<int> proteins(static_cast<std::size_t>(input.kept));
    Eigen::VectorXd rebuiltSum = Eigen::VectorXd::Zero(problem.sample.size());
    long number = 0, averaged = 0;
    std::array<double, ClassCount> fractionSum{};
    do {
        const std::vector<int>& columns = combinations.current();
        for (std::size_t i = 0; i < columns.size(); ++i) proteins[i] = input.chosen[columns[i]] + 1;
        const CombinationFit fit = fitter.fit(columns);
        // No "nan" in a result: a fit that overflows is a fault, never a line.
        bool finite = std::isfinite(fit.total) && std::isfinite(fit.rms);
        for (double f : fit.fractions) finite = finite && std::isfinite(f);
        if (!finite)
            throw std::runtime_error("the fit of combination " + std::to_string(number + 1) +
                                     " gave a value that is not a number");
        appendCombinationLine(out, ++number, fit, proteins);
        if ((comparison || result) && averagedByDefault(fractionText(fit.total))) {
            fitter.addRebuilt(columns, rebuiltSum);
            for (int c = 0; c < ClassCount; ++c) fractionSum[c] += fit.fractions[c];
            ++averaged;
        }
    } while (combinations.next());
    if (comparison) *comparison = averaged > 0 ? meanComparison(problem, rebuiltSum, averaged) : "";
    if (result) {
        result->program = "varslc1";
        if (averaged == 0) {
            result->note = "no combination has a total content within 10 % to 110 %";
        } else {
            std::vector<double> mean;
            for (double sum : fractionSum) mean.push_back(sum / static_cast<double>(averaged));
            AddClassFractions(*result,
                              {{"helix", "helix"},
                               {"sheet", "sheet-antiparallel"},
                               {"sheet", "sheet-parallel"},
                               {"turn", "turn"},
                               {"other", "other"}},
                              mean);
            FittedSpectrum fit;
            for (auto i = static_cast<Eigen::Index>(problem.wavelengths.size()) - 1; i >= 0; --i) {
                fit.wavelengths.push_back(problem.wavelengths[static_cast<std::size_t>(i)]);
                fit.measured.push_back(problem.sample(i));
                fit.fitted.push_back(rebuiltSum(i) / static_cast<double>(averaged));
            }
            SetFit(*result, std::move(fit));
        }
    }
    return out;
}

}  // namespace ellipton::varslc1
