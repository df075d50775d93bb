#include "methods/tornal2/program.h"

#include <algorithm>
#include <cstdio>

#include "methods/common/data_file.h"
#include "methods/common/input_error.h"
#include "methods/common/program_result_file.h"
#include "methods/common/result_file.h"
#include "methods/common/text_input.h"
#include "methods/tornal2/report.h"
#include "methods/tornal2/self_consistent.h"

namespace ellipton::tornal2 {

using methods::InputError;

std::string analyseInputs(const TestDat& input, const StructureModel& model,
                          const ReferenceSpectra& spectra, std::string* comparison,
                          ProgramResult* result) {
    checkSameProteins(spectra, model);
    const int longWl = std::min(input.longWl, spectra.longWl);
    const int shortWl = std::max(input.shortWl, spectra.shortWl);
    const std::string ranges = "the spectrum covers " + std::to_string(input.longWl) + " to " +
                               std::to_string(input.shortWl) + " nm, the reference spectra (" +
                               spectra.file + ") " + std::to_string(spectra.longWl) + " to " +
                               std::to_string(spectra.shortWl) + " nm";
    if (longWl < shortWl) throw InputError(InputFileName, "no usable wavelength: " + ranges);
    const int points = longWl - shortWl + 1;
    if (points < MinPoints)
        throw InputError(InputFileName, "only " + std::to_string(points) +
                                            " usable wavelengths (at least " +
                                            std::to_string(MinPoints) + " are needed): " + ranges);

    std::vector<double> sample(input.values.begin() + (input.longWl - longWl),
                               input.values.begin() + (input.longWl - longWl) + points);
    std::vector<Reference> references;
    for (std::size_t p = 0; p < spectra.codes.size(); ++p) {
        const auto first = spectra.values[p].begin() + (spectra.longWl - longWl);
        references.push_back({spectra.codes[p], {first, first + points}, model.fractions[p]});
    }
    const int usable = usableReferences(sample, references);
    if (usable < MinBasis - 1)
        throw InputError(spectra.file, "too few proteins: " + std::to_string(usable) +
                                           " differ from the sample, the method needs at least " +
                                           std::to_string(MinBasis - 1));

    Settings settings;
    settings.sumTolerance = input.sumTolerance;
    settings.sumCap = input.sumCap;
    settings.fitLimit = input.fitLimit;
    settings.convergence = input.convergence;
    settings.maxIterations = input.maxIterations;
    const Analysis analysis = analyse(sample, references, settings);
    if (comparison)
        *comparison = analysis.averageSpectrum.empty()
                          ? std::string()
                          : comparisonText(longWl, sample, analysis.averageSpectrum);
    if (result) {
        result->program = "tornal2";
        if (analysis.average.empty()) {
            result->note = "no solution passed the selection rules";
        } else {
            std::vector<MethodClass> classes;
            for (std::size_t j = 0; j < model.labels.size(); ++j) {
                const std::string shared = methods::sharedClassOfColumn(model.summaryColumns.at(j));
                // A class that shares its column with another is a part of it.
                const auto sharing =
                    std::count(model.summaryColumns.begin(), model.summaryColumns.end(),
                               model.summaryColumns[j]);
                classes.push_back({shared, sharing > 1 ? shared + "-" + model.labels[j] : shared});
            }
            AddClassFractions(*result, classes, analysis.average);
            FittedSpectrum fit;
            for (std::size_t i = 0; i < analysis.averageSpectrum.size(); ++i) {
                fit.wavelengths.push_back(longWl - static_cast<int>(i));
                fit.measured.push_back(sample[i]);
                fit.fitted.push_back(analysis.averageSpectrum[i]);
            }
            SetFit(*result, std::move(fit));
        }
    }
    return reportText({input, model, spectra, longWl, shortWl, settings}, analysis);
}

std::string comparisonText(int longWl, const std::vector<double>& sample,
                           const std::vector<double>& rebuilt) {
    std::vector<int> wavelengths(sample.size());
    for (std::size_t i = 0; i < wavelengths.size(); ++i) wavelengths[i] = longWl - int(i);
    return methods::comparisonText(wavelengths, sample, rebuilt);
}

void runInWorkingFolder() {
    methods::removeStaleResult(OutputFileName);
    methods::removeStaleResult(ProgramResultFileName);
    const TestDat input = parseTestDat(InputFileName, methods::readInputFile(InputFileName));
    const StructureModel model =
        parseStructureModel(ModelFileName, methods::readInputFile(ModelFileName));
    const std::string spectraPath = methods::findDataFile(SpectraFileName);
    ReferenceSpectra spectra =
        parseReferenceSpectra(spectraPath, methods::readInputFile(spectraPath));
    methods::removeStaleResult(ComparisonFileName);
    std::string comparison;
    ProgramResult result;
    const std::string report = analyseInputs(input, model, spectra, &comparison, &result);
    // The comparison and the result for programs first: a report on disk
    // always has them beside it.
    if (!comparison.empty()) methods::writeResultFile(ComparisonFileName, comparison);
    methods::writeProgramResult(result);
    methods::writeResultFile(OutputFileName, report);
}

}  // namespace ellipton::tornal2
