// varslc1: the Varselec program. Run by the workbench as "varslc1 CON" in a folder
// holding n.dta, b.dta, s.dta and comctl.dta (or with them in the program folder);
// writes COMB2.OP in its working folder, or nothing and a message on stderr, and
// beside it CalcCD.OUT, the mean fit of the combinations the workbench averages.
#include "methods/common/comparison_file.h"
#include "methods/common/input_error.h"
#include "methods/common/program_main.h"
#include "methods/common/program_result_file.h"
#include "methods/common/result_file.h"
#include "methods/varslc1/comb2_report.h"
#include "methods/varslc1/varselec_input.h"

int main(int argc, char** argv) {
    using namespace ellipton;
    return methods::runProgram("varslc1", argc, argv, [](const std::vector<std::string>& args) {
        const std::string result = "COMB2.OP";
        methods::removeStaleResult(result);
        if (args.size() > 1 || (args.size() == 1 && args[0] != "CON"))
            throw std::runtime_error("usage: varslc1 [CON]");
        methods::removeStaleResult(methods::ComparisonFileName);
        methods::removeStaleResult(ProgramResultFileName);
        std::string comparison;
        ProgramResult forPrograms;
        const std::string report =
            varslc1::varselecReport(varslc1::readVarselecInput(), &comparison, &forPrograms);
        methods::writeProgramResult(forPrograms);
        methods::writeResultFile(result, report);
        if (!comparison.empty()) methods::writeResultFile(methods::ComparisonFileName, comparison);
    });
}
