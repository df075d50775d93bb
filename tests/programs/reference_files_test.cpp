// A chosen reference set in a program's run: its files replace the copies of the
// program folder's in the run's folder (none of the shipped proteins is left
// for a set that has no file of that kind), the shipped set changes nothing, and
// a method or model the set cannot serve is refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/fakes.h"
#include "support/spectra.h"
#include "workbench/analysis/programs/reference_files.h"
#include "workbench/analysis/programs/run_inputs.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;

struct RunFixture {
    testing::TempDir appDir, runs;
    refsets::ReferenceSetSession session{ELLIPTON_PROGRAM_DIR};
    Spectrum spectrum = testing::NanometreSpectrum("/spectra/s.ELP", 180, 240,
                                                   [](int wl) { return (wl - 210) * 300.0; });
    RunFixture() {
        for (const char* name : {"CDDATA.ORI", "SSDATA.ORI", "CDDATA.37", "SSDATA.37"})
            appDir.write(name, "the program folder's\n");
    }
    std::set<std::string> filesIn(const RunFolder& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path()))
            names.insert(e.path().filename().string());
        return names;
    }
};

TEST(ReferenceFiles, ASetsFilesReplaceTheProgramFoldersCopies) {
    RunFixture f;
    const RunFolder folder(f.appDir.str(), programs::Tornal3, f.runs.str());
    refsets::PreparedSet& set = f.session.choose({refsets::SetKind::SolubleAndMembrane, {}, {}});
    EXPECT_EQ(PlaceReferenceFiles(folder, set, refsets::Method::Tornal3, f.spectrum), 50u);
    // Four classes: no set 3, and not the program folder's either.
    EXPECT_EQ(f.filesIn(folder), (std::set<std::string>{"CDDATA.ORI", "SSDATA.ORI"}));
    const std::string cd = testing::ReadFile(folder.file("CDDATA.ORI"));
    EXPECT_EQ(cd.rfind(" SP175 and SMP180 reference proteins", 0), 0u);
    EXPECT_EQ(std::count(cd.begin(), cd.end(), '\n'), 2 + 50 * 7);
}

TEST(ReferenceFiles, TheShippedSetLeavesTheCopies) {
    RunFixture f;
    const RunFolder folder(f.appDir.str(), programs::Tornal3, f.runs.str());
    EXPECT_EQ(
        PlaceReferenceFiles(folder, f.session.current(), refsets::Method::Tornal3, f.spectrum),
        50u);
    EXPECT_EQ(f.filesIn(folder).size(), 4u);
    EXPECT_EQ(testing::ReadFile(folder.file("CDDATA.ORI")), "the program folder's\n");
}

TEST(ReferenceFiles, AMethodTheSetCannotServeIsRefusedBeforeTheFilesChange) {
    RunFixture f;
    std::string spectra = "wavelength_nm", fractions = "protein,helix,sheet,turn,other\n";
    for (int p = 0; p < 10; ++p) {
        spectra += ",P" + std::to_string(p);
        fractions += "P" + std::to_string(p) + ",0.4,0.2,0.1,0.3\n";
    }
    spectra += "\n";
    for (int wl = 240; wl >= 195; --wl) spectra += std::to_string(wl) + ",1,1,1,1,1,1,1,1,1,1\n";
    refsets::PreparedSet& set = f.session.choose(
        {refsets::SetKind::Own, f.runs.write("s.csv", spectra), f.runs.write("f.csv", fractions)});
    const RunFolder folder(f.appDir.str(), programs::Tornal3, f.runs.str());
    try {
        PlaceReferenceFiles(folder, set, refsets::Method::Tornal3, f.spectrum);
        FAIL() << "placed";
    } catch (const refsets::MethodUnavailable& e) {
        EXPECT_EQ(std::string(e.what()),
                  "tornal3 needs reference spectra from 240 to 185 nm; the set's run from 240 to "
                  "195 nm");
    }
    EXPECT_EQ(f.filesIn(folder).size(), 4u);
}

struct ConfirmingTornal2Dialog : Tornal2DialogView {
    std::optional<Tornal2Settings> ask(Tornal2SettingsForm& form) override { return form.result(); }
};

TEST(ReferenceFiles, AModelTheSetCannotFillIsRefused) {
    RunFixture f;
    refsets::PreparedSet& set = f.session.choose({refsets::SetKind::SolubleAndMembrane, {}, {}});
    const RunFolder folder(f.appDir.str(), programs::Tornal2, f.runs.str());
    PlaceReferenceFiles(folder, set, refsets::Method::Tornal2, f.spectrum);
    Tornal2Settings settings;
    settings.model = 2;  // Kabsch & Sander
    ConfirmingTornal2Dialog dialog;
    EXPECT_THROW(
        WriteTornal2Inputs(f.spectrum, settings, folder, dialog, f.appDir.str(), folder.path()),
        refsets::MethodUnavailable);
    settings.model = 1;
    ASSERT_TRUE(
        WriteTornal2Inputs(f.spectrum, settings, folder, dialog, f.appDir.str(), folder.path()));
    EXPECT_EQ(testing::ReadFile(folder.file("ssdata")),
              testing::ReadFile(folder.file("ssdata.p2")));
}

TEST(ReferenceFiles, ResultLinesNameTheSet) {
    refsets::ReferenceSetSession session("/nowhere");
    EXPECT_EQ(ReferenceSetLines(session.current(), refsets::Method::Varselec, 33),
              " Reference set: Soluble, 50 proteins (SP175 reference proteins (Lees et al. 2006; "
              "PCDDB))\n Classes the set does not give (reported as 0): PP sheet\n Reference "
              "proteins used: "
              "the first 33 different proteins of the set (Varselec lists 33)\n");
}

}  // namespace
}  // namespace ellipton
