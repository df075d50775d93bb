// Start-up defaults and DATA.CD.
#include "workbench/state/startup.h"

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

void ParseReferenceSets(const std::string& text, Workspace& ws) {
    TextReader in(text);
    for (int block = 1; block <= 5; ++block) {
        RefSet& set = ws.RefSets[block];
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

std::optional<std::string> LoadReferenceSets(Workspace& ws) {
    try {
        ParseReferenceSets(ReadWholeFile(ws.AppDir + "/DATA.CD"), ws);
        return std::nullopt;
    } catch (const WorkbenchError&) {
        ws.Menus.leastSquaresEnabled = false;
        return "Fail to find " + ws.AppDir + " Data.cd";
    }
}

std::optional<std::string> initialiseWorkspace(Workspace& ws, const std::string& appDir) {
    ws.Menus.caption = ProductTitle;
    ws.ClassLabel(1) = "   Helix = ";
    ws.ClassLabel(2) = "AP sheet = ";
    ws.ClassLabel(3) = "PP sheet = ";
    ws.ClassLabel(4) = "    Turn = ";
    ws.ClassLabel(5) = "   Other = ";
    ws.spectra.resetColours();
    ws.IterationCount = 10;
    ws.TotalTolerance = 10;
    ws.StructureModel = 1;
    ws.AppDir = appDir;
    std::optional<std::string> referenceSetsFailure = LoadReferenceSets(ws);
    for (int i = 0; i <= 34; ++i) ws.ProteinSelected(i) = 1;
    DisableSpectrumMenus(ws.Menus);
    return referenceSetsFailure;
}

}  // namespace ellipton
