#include "methods/tornal2/report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "methods/common/fixed_field.h"

namespace ellipton::tornal2 {
namespace {

std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string percent(double fraction) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", fraction * 100);
    return buf;
}

std::string labelsLine(const std::string& lead, const std::vector<std::string>& labels,
                       const std::vector<std::string>& extra) {
    std::string line = lead;
    for (const auto& l : labels) line += right(l, 8);
    for (const auto& l : extra) line += right(l, 8);
    return line + "\n";
}

std::string valuesLine(const std::string& lead, const std::vector<double>& values) {
    std::string line = lead;
    for (double v : values) line += fixedField(v, 8, 3);
    return line + "\n";
}

const char* outcomeText(Outcome o) {
    switch (o) {
        case Outcome::Converged:
        case Outcome::NoSolution:
            return nullptr;
        case Outcome::IterationLimit:
            return " The structure did not converge within the iteration count: the last\n"
                   " iteration's solutions are used. Treat the result with care.\n";
        case Outcome::NoLaterSolution:
            return " An iteration accepted no solution even with the widest limits: the\n"
                   " previous iteration's solutions are used. Treat the result with care.\n";
    }
    return nullptr;
}

}  // namespace

std::string summaryLayoutLine(const std::vector<double>& average,
                              const std::vector<int>& summaryColumns, double fit) {
    std::array<std::optional<double>, SummaryColumns> column;
    double sum = 0;
    for (std::size_t j = 0; j < average.size(); ++j) {
        auto& c = column[summaryColumns[j] - 1];
        c = c.value_or(0) + average[j];
        sum += average[j];
    }
    std::string line = " Average ";
    for (const auto& c : column) line += c ? fixedField(*c, 7, 3) : std::string(7, ' ');
    return line + fixedField(sum, 7, 3) + fixedField(fit, 7, 3) + " \n";
}

std::string reportText(const RunSetup& s, const Analysis& a) {
    const auto& labels = s.model.labels;
    std::string out;
    out += " ELLIPTON tornal2: self-consistent method, version 2\n";
    out += " N. Sreerama and R. W. Woody, Anal. Biochem. 209:32-44 (1993),\n";
    out += " with the sum, fraction and spectral-fit selection rules.\n\n";

    out += " SETTINGS (test.dat)\n";
    out += "   Spectrum:           " + std::to_string(s.input.longWl) + " to " +
           std::to_string(s.input.shortWl) + " nm, " + std::to_string(s.input.pointCount) +
           " points, FACTOR" + fixedField(s.input.factor, 7, 3) + "\n";
    out += "   Wavelengths used:   " + std::to_string(s.longWl) + " to " +
           std::to_string(s.shortWl) + " nm, " + std::to_string(s.longWl - s.shortWl + 1) +
           " points (those the reference spectra cover)\n";
    out += "   Sum rule:           total within 100 +/- " + percent(s.settings.sumTolerance) +
           " %, relaxed in steps of " + percent(SumStep) + " % to at most " +
           percent(std::max(s.settings.sumTolerance, s.settings.sumCap)) + " % when no solution\n" +
           "                       passes it at any spectral fit\n";
    out += "   Fraction rule:      no fraction below" + fixedField(initialFractionLimit(), 7, 3) +
           ", lowered by" + fixedField(FractionStep, 6, 3) + " with each step of the sum rule\n";
    out += "   Spectral-fit rule:  RMS(sample - rebuilt spectrum) at most" +
           fixedField(s.settings.fitLimit, 6, 3) + " delta-epsilon,\n" +
           "                       raised by" + fixedField(FitStep, 4, 1) +
           " until a solution passes\n";
    out += "   Iterations:         at most " + std::to_string(s.settings.maxIterations) +
           "; converged when the structure changes by less than" +
           fixedField(s.settings.convergence, 7, 4) + " (RMS)\n";
    out += "   Bases:              the sample and its " + std::to_string(MinBasis - 1) + " to " +
           std::to_string(a.order.size()) + " closest references, 1 to " +
           std::to_string(MaxVectors) + " singular vectors (at most the basis size - 3)\n\n";

    out += " MODEL (" + s.model.file + "): " + s.model.title + "\n";
    out += "   " + std::to_string(labels.size()) + " classes:";
    for (const auto& l : labels) out += " " + l;
    out += "\n";
    if (s.input.classCount != static_cast<int>(labels.size()))
        out += "   (test.dat asks for " + std::to_string(s.input.classCount) +
               " classes; the model's own are used)\n";
    out += "\n REFERENCE SET (" + s.spectra.file + "): " + s.spectra.title + "\n";
    out += "   " + std::to_string(s.spectra.codes.size()) + " proteins, " +
           std::to_string(s.spectra.longWl) + " to " + std::to_string(s.spectra.shortWl) + " nm\n";
    for (int r : a.identical)
        out += "   " + s.spectra.codes[r] +
               " is left out: its spectrum equals the sample's over the wavelengths used\n";
    out += "\n Basis order (closest spectrum first) and RMS distance to the sample:\n";
    for (std::size_t i = 0; i < a.order.size(); ++i) {
        out += "  " + right(s.spectra.codes[a.order[i]], 6) + fixedField(a.distance[i], 8, 3);
        if (i % 5 == 4 || i + 1 == a.order.size()) out += "\n";
    }
    out += "\n Initial guess: the structure of " + s.spectra.codes[a.order.front()] +
           " (closest spectrum)\n";
    out += labelsLine("       ", labels, {});
    out += valuesLine("       ", a.initial);

    out += "\n ITERATIONS\n";
    out += labelsLine("  ITER  SOLNS", labels, {"SUM", "CHANGE"});
    for (std::size_t i = 0; i < a.iterations.size(); ++i) {
        const Iteration& it = a.iterations[i];
        std::vector<double> values = it.structure;
        double sum = 0;
        for (double v : it.structure) sum += v;
        values.push_back(sum);
        values.push_back(it.change);
        char lead[32];
        std::snprintf(lead, sizeof lead, "%6zu%7d", i + 1, it.accepted);
        out += valuesLine(lead, values);
    }
    if (a.unconverged > 0)
        out += "\n WARNING: " + std::to_string(a.unconverged) +
               " decompositions did not converge within 30 sweeps; their partial\n"
               " results were used. Treat the result with care.\n";

    if (a.outcome == Outcome::NoSolution) {
        out += "\n NO SOLUTION: no solution passed the rules even with the widest limits\n";
        out +=
            " (total within 100 +/- " +
            percent(std::max(s.settings.sumTolerance, s.settings.sumCap)) +
            " %, every fraction at least" +
            fixedField(initialFractionLimit() - stepsOfSumRule(s.settings) * FractionStep, 7, 3) +
            ", any spectral fit).\n";
        out += " Check the spectrum: CD in delta-epsilon (mean residue ellipticity / 3300),\n";
        out += " the concentration and the path length.\n";
        return out;
    }
    out += "\n";
    if (a.outcome == Outcome::Converged)
        out += " The structure converged after " + std::to_string(a.iterations.size()) +
               (a.iterations.size() == 1 ? " iteration.\n" : " iterations.\n");
    else if (const char* text = outcomeText(a.outcome))
        out += text;

    out += "\n ACCEPTED SOLUTIONS: " + std::to_string(a.accepted.size()) +
           ", with the rules that held:\n";
    out += "   sum within 1 +/-" + fixedField(a.limits.sum, 6, 3) + "; every fraction at least" +
           fixedField(a.limits.fraction, 7, 3) + "; spectral fit (RMS) at most" +
           fixedField(a.limits.fit, 6, 3) + "\n";
    out += labelsLine("  NBAS  NS", labels, {"SUM", "FIT"});
    for (const Solution& sol : a.accepted) {
        std::vector<double> values = sol.fractions;
        values.push_back(sol.sum);
        values.push_back(sol.fit);
        char lead[32];
        std::snprintf(lead, sizeof lead, "%6d%4d", sol.basisSize, sol.vectors);
        out += valuesLine(lead, values);
    }
    double sum = 0;
    for (double v : a.average) sum += v;
    std::vector<double> values = a.average;
    values.push_back(sum);
    values.push_back(a.averageFit);
    out += "\n AVERAGE of the accepted solutions (FIT: its rebuilt spectrum against the sample):\n";
    out += labelsLine("          ", labels, {"SUM", "FIT"});
    out += valuesLine("          ", values);
    out += "\n In the columns of the workbench's summary:\n";
    std::string header(9, ' ');
    for (const char* h : {"HELIX", "BETA", "TURN", "PP2", "OTHERS", "F-SUM", "CDRMS"})
        header += right(h, 7);
    out += header + "\n";
    out += std::string(AverageMarker) + "\n";
    out += summaryLayoutLine(a.average, s.model.summaryColumns, a.averageFit);
    return out;
}

}  // namespace ellipton::tornal2
