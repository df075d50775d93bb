#include "workbench/analysis/programs/run_inputs.h"

#include <array>

#include "workbench/analysis/programs/program_inputs.h"
#include "workbench/refsets/set_session.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {

constexpr std::array<const char*, 5> ModelFiles = {"", "ssdata.p2", "ssdata.ks", "ssdata.hj",
                                                   "ssdata.lg"};
constexpr std::array<const char*, 5> ModelNames = {
    "", "Original data (pp2)", "Kabsch & Sander data", "Hennessey & Johnson data",
    "Levitt & Greer data"};

std::string InAppDir(const Workspace& ws, const std::string& name) {
    return ws.AppDir + "/" + name;
}

}  // namespace

int Tornal2Model(const Workspace& ws) {
    return ws.StructureModel >= 1 && ws.StructureModel <= 4 ? ws.StructureModel : 1;
}

const char* Tornal2ModelFile(int model) {
    return ModelFiles.at(static_cast<std::size_t>(model));
}

const char* Tornal2ModelName(int model) {
    return ModelNames.at(static_cast<std::size_t>(model));
}

void WriteTornal3Inputs(const Workspace& ws, const RunFolder& folder) {
    folder.write("INPUT", Tornal3Input(ws));
}

bool WriteTornal2Inputs(Workspace& ws, const RunFolder& folder, Tornal2DialogView& settings,
                        const std::string& modelFolder) {
    Tornal2SettingsForm form(StoredTornal2Settings(ws));
    const std::optional<Tornal2Settings> chosen = settings.ask(form);
    if (!chosen) return false;
    StoreTornal2Settings(ws, *chosen);
    const std::string model = Tornal2ModelFile(Tornal2Model(ws));
    const std::string modelPath =
        modelFolder.empty() ? InAppDir(ws, model) : modelFolder + "/" + model;
    if (!modelFolder.empty() && !ProgramPresent(modelPath))
        throw refsets::MethodUnavailable(
            std::string("The reference set gives no ") + Tornal2ModelName(Tornal2Model(ws)) +
            ": its structures are not in the six crystal-structure classes the model needs");
    folder.write("test.dat", Tornal2TestDat(ws));
    folder.write("ssdata", ReadWholeFile(modelPath));
    return true;
}

std::optional<std::string> WriteK2dInputs(const Workspace& ws, const RunFolder& folder) {
    // The run's copy of the program folder's weights, or those of the chosen set.
    if (!ProgramPresent(folder.file("weights.dat")))
        return AbsenceText(ws, "Neural Network file (weights.dat) is absent in the ");
    folder.write("GD.DAT", K2dInput(ws));
    return std::nullopt;
}

void WriteContinInputs(const Workspace& ws, const RunFolder& folder) {
    folder.write("CONTIN.IN", ContinInput(ws));
}

bool WriteVarselecInputs(Workspace& ws, const RunFolder& folder, VarselecDialogView& selection) {
    // The run's copy of the program folder's s.ori, or the chosen set's; a file
    // the program folder lacks is named there.
    const bool inFolder = ProgramPresent(folder.file("s.ori"));
    const std::string sOri = ReadWholeFile(inFolder ? folder.file("s.ori") : InAppDir(ws, "s.ori"));
    folder.write("s.dta", VarselecSDta(ws, sOri));
    ws.VarselecReferenceSpectra = sOri;
    VarselecSelection form(ws);
    const std::optional<VarselecChoice> choice = selection.ask(form);
    if (!choice) return false;
    StoreVarselecChoice(ws, *choice);
    if (ws.spectra.analysed().perNanometre.empty()) return false;
    folder.write("n.dta", VarselecNDta(ws));
    folder.write("b.dta", VarselecBDta(ws));
    folder.write("comctl.dta", VarselecComctl(ws));
    return true;
}

}  // namespace ellipton
