// Start-up defaults, DATA.CD, and the quit question.
#include "workbench/state/startup.h"

#include "workbench/state/helpers.h"
#include "workbench/state/errors.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

void ParseReferenceSets(const std::string& text, Workspace& ws) {
    TextReader in(text);
    for (int block = 1; block <= 5; ++block) {
        RefSet& set = ws.RefSets[block];
        set.RefNcols = in.readInteger();
        set.RefNpts = in.readInteger();
        if (set.RefNcols < 0 || set.RefNpts < 0) throw InvalidValue("block " + std::to_string(block) + " gives a negative count", in.lastLine());
        if (set.RefNcols > 4 || set.RefNpts > 1000) throw TooManyValues("block " + std::to_string(block) + " holds more than 4 columns or 1000 wavelengths", in.lastLine());
        for (int i = 1; i <= set.RefNpts; ++i) {
            set.RefWl(i) = in.readInteger();
            for (int j = 1; j <= set.RefNcols; ++j) set.RefVal(i, j) = in.readNumber();
        }
    }
}

void LoadReferenceSets(Workspace& ws, Ui& ui) {
    try {
        ParseReferenceSets(ReadWholeFile(ws.AppDir + "/DATA.CD"), ws);
    } catch (const WorkbenchError&) {
        ui.message("Fail to find " + ws.AppDir + " Data.cd", MsgIcon::Information);
        ws.Menus.leastSquaresEnabled = false;
    }
}

void initialiseWorkspace(Workspace& ws, Ui& ui, const std::string& appDir) {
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
    LoadReferenceSets(ws, ui);
    for (int i = 0; i <= 34; ++i) ws.ProteinSelected(i) = 1;
    DisableSpectrumMenus(ws.Menus);
}

MsgAnswer AskQuit(Ui& ui) {
    return ui.message(std::string("Really want to quit ") + ProductTitle + "? ", MsgIcon::Question,
                      MsgButtons::YesNo);
}

bool ConfirmQuit(Ui& ui, UnloadMode unloadMode) {
    if (unloadMode != UnloadMode::ControlMenu && unloadMode != UnloadMode::TaskManager)
        return false;
    return AskQuit(ui) == MsgAnswer::No;
}

}  // namespace ellipton
