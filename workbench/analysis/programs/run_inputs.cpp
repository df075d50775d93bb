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

}  // namespace

int Tornal2Model(const Tornal2Settings& settings) {
    return settings.model >= 1 && settings.model <= 4 ? settings.model : 1;
}

const char* Tornal2ModelFile(int model) {
    return ModelFiles.at(static_cast<std::size_t>(model));
}

const char* Tornal2ModelName(int model) {
    return ModelNames.at(static_cast<std::size_t>(model));
}

void WriteTornal3Inputs(const Spectrum& spectrum, const RunFolder& folder) {
    folder.write("INPUT", Tornal3Input(spectrum));
}

bool WriteTornal2Inputs(const Spectrum& spectrum, Tornal2Settings& stored, const RunFolder& folder,
                        Tornal2DialogView& settings, const std::string& programDir,
                        const std::string& modelFolder) {
    Tornal2SettingsForm form(stored);
    const std::optional<Tornal2Settings> chosen = settings.ask(form);
    if (!chosen) return false;
    stored = *chosen;
    const std::string model = Tornal2ModelFile(Tornal2Model(stored));
    const std::string modelPath = (modelFolder.empty() ? programDir : modelFolder) + "/" + model;
    if (!modelFolder.empty() && !ProgramPresent(modelPath))
        throw refsets::MethodUnavailable(
            std::string("The reference set gives no ") + Tornal2ModelName(Tornal2Model(stored)) +
            ": its structures are not in the six crystal-structure classes the model needs");
    folder.write("test.dat", Tornal2TestDat(spectrum, stored));
    folder.write("ssdata", ReadWholeFile(modelPath));
    return true;
}

std::optional<std::string> WriteK2dInputs(const Spectrum& spectrum, const RunFolder& folder,
                                          const std::string& programDir) {
    // The run's copy of the program folder's weights, or those of the chosen set.
    if (!ProgramPresent(folder.file("weights.dat")))
        return AbsenceText(programDir, "Neural Network file (weights.dat) is absent in the ");
    folder.write("GD.DAT", K2dInput(spectrum));
    return std::nullopt;
}

void WriteContinInputs(const Spectrum& spectrum, const RunFolder& folder) {
    folder.write("CONTIN.IN", ContinInput(spectrum));
}

bool WriteVarselecInputs(const Spectrum& spectrum, VarselecChoices& stored, const RunFolder& folder,
                         VarselecDialogView& selection, const std::string& programDir) {
    // The run's copy of the program folder's s.ori, or the chosen set's; a file
    // the program folder lacks is named there.
    const bool inFolder = ProgramPresent(folder.file("s.ori"));
    const std::string sOri = ReadWholeFile(inFolder ? folder.file("s.ori") : programDir + "/s.ori");
    folder.write("s.dta", VarselecSDta(spectrum, sOri, stored));
    stored.referenceSpectra = sOri;
    VarselecSelection form(stored);
    const std::optional<VarselecChoice> choice = selection.ask(form);
    if (!choice) return false;
    StoreVarselecChoice(stored, *choice);
    if (spectrum.perNanometre.empty()) return false;
    folder.write("n.dta", VarselecNDta(spectrum));
    folder.write("b.dta", VarselecBDta(spectrum));
    folder.write("comctl.dta", VarselecComctl(stored));
    return true;
}

}  // namespace ellipton
