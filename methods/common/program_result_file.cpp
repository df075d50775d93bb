#include "methods/common/program_result_file.h"

#include "methods/common/result_file.h"

namespace ellipton::methods {

void writeProgramResult(const ProgramResult& result) {
    writeResultFile(ProgramResultFileName, ProgramResultText(result));
}

const char* sharedClassOfColumn(int column) {
    static const char* const names[] = {"helix", "sheet", "turn", "pp2", "other"};
    return column >= 1 && column <= 5 ? names[column - 1] : "other";
}

}  // namespace ellipton::methods
