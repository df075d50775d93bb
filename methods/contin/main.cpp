// CONTIN: reads CONTIN.IN from its working folder and its reference spectra
// CONTIN.REF (working folder, else the program folder), and writes the report
// CONTIN.CNT there. Faults in the input end the run without a report.
#include "methods/common/data_file.h"
#include "methods/common/program_main.h"
#include "methods/common/program_result_file.h"
#include "methods/common/result_file.h"
#include "methods/common/text_input.h"
#include "methods/contin/contin_analysis.h"
#include "methods/contin/contin_report.h"

namespace {

constexpr const char* InputName = "CONTIN.IN";
constexpr const char* ReportName = "CONTIN.CNT";

void run(const std::vector<std::string>&) {
    using namespace ellipton;
    methods::removeStaleResult(ReportName);
    methods::removeStaleResult(ProgramResultFileName);
    const std::string refPath = methods::findDataFile(contin::ReferenceFileName);
    const contin::ReferenceSet refs =
        contin::parseReferenceSet(contin::ReferenceFileName, methods::readInputFile(refPath));
    const contin::SampleSpectrum sample = contin::parseContinInput(
        InputName, methods::readInputFile(InputName), refs.lowWl, refs.highWl);
    const contin::ContinAnalysis analysis = contin::analyseSample(sample, refs);
    ProgramResult result;
    result.program = "CONTIN";
    const contin::StructureFractions& f = analysis.chosenFractions();
    AddClassFractions(result, {{"helix", "helix"}, {"sheet", "sheet"}, {"other", "other"}},
                      {f[contin::Helix], f[contin::Sheet], f[contin::Remainder]});
    FittedSpectrum fit;
    for (std::size_t i = 0; i < analysis.fittedMre.size() && i < sample.mre.size(); ++i) {
        fit.wavelengths.push_back(sample.highWl - static_cast<int>(i));
        fit.measured.push_back(sample.mre[i]);
        fit.fitted.push_back(analysis.fittedMre[i]);
    }
    SetFit(result, std::move(fit));
    methods::writeProgramResult(result);
    methods::writeResultFile(ReportName, contin::formatReport(sample, refs, analysis));
}

}  // namespace

int main(int argc, char** argv) {
    return ellipton::methods::runProgram("CONTIN", argc, argv, run);
}
