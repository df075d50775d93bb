// DATA.CD: the least-squares fit's basis spectra.
#include "workbench/state/startup.h"

#include "workbench/state/errors.h"
#include "workbench/state/text_reader.h"
#include "workbench/state/whole_file.h"

namespace ellipton {

void ParseReferenceSets(const std::string& text, BasisSpectra& basis) {
    TextReader in(text);
    for (int block = 1; block <= 5; ++block) {
        RefSet& set = basis[block];
        set.RefNcols = in.readInteger();
        set.RefNpts = in.readInteger();
        if (set.RefNcols < 0 || set.RefNpts < 0)
            throw InvalidValue("block " + std::to_string(block) + " gives a negative count",
                               in.lastLine());
        if (set.RefNcols > 4 || set.RefNpts > 1000)
            throw TooManyValues(
                "block " + std::to_string(block) + " holds more than 4 columns or 1000 wavelengths",
                in.lastLine());
        for (int i = 1; i <= set.RefNpts; ++i) {
            set.RefWl(i) = in.readInteger();
            for (int j = 1; j <= set.RefNcols; ++j) set.RefVal(i, j) = in.readNumber();
        }
    }
}

std::optional<std::string> LoadReferenceSets(const std::string& programDir, BasisSpectra& basis) {
    try {
        ParseReferenceSets(ReadWholeFile(programDir + "/DATA.CD"), basis);
        return std::nullopt;
    } catch (const WorkbenchError&) {
        return "Fail to find " + programDir + " Data.cd";
    }
}

}  // namespace ellipton
