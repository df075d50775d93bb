// File > Save spectrum as and Export visible spectra: what is written, that the
// workbench reads it back as it was, the names proposed and completed, and a
// file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "spectra/loader.h"
#include "workbench/mainwindow/spectrum_saving.h"
#include "workbench/spectra/spectrum_table.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;
using testing::ReadFile;

struct Saving : testing::Loader {
    SpectrumSaving saving{spectra, ui};

    // Loads the fixture as the File menu does: into the next slot, shown.
    void open(const std::string& fixture) {
        ASSERT_TRUE(load(dir.write(fixture, ReadFile(Fixture(fixture)))));
        spectra.show(spectra.count());
    }
    // Loads a file the test wrote into a fresh set.
    Spectrum reopen(const std::string& path) {
        testing::Loader again;
        EXPECT_TRUE(again.load(path)) << path;
        return again.last();
    }
};

TEST(SaveSpectrum, ElpIsReadBackAsSavedAndTheSpectrumCountsAsSaved) {
    Saving s;
    s.open("cd6_half_nm.ASC");  // measured every 0.5 nm: the ELP file holds the 1-nm grid
    const Spectrum& saved = s.last();
    const std::string path = s.dir.str() + "/half.ELP";
    s.ui.savePaths = {path};
    s.saving.saveSpectrum();

    ASSERT_EQ(s.ui.saveRequests.size(), 1u);
    EXPECT_EQ(s.ui.saveRequests[0].title, "Save spectrum as");
    EXPECT_EQ(s.ui.saveRequests[0].fileName, s.dir.str() + "/cd6_half_nm.ELP");
    EXPECT_TRUE(s.ui.messages.empty());
    EXPECT_EQ(ReadFile(path).rfind("Ellipton spectrum: cd6_half_nm.ASC\n", 0), 0u);
    const Spectrum back = s.reopen(path);
    EXPECT_EQ(back.perNanometre.wavelengths, saved.perNanometre.wavelengths);
    ASSERT_EQ(back.perNanometre.size(), saved.perNanometre.size());
    for (int i = 0; i < back.perNanometre.size(); ++i)
        EXPECT_NEAR(back.perNanometre.values[i], saved.perNanometre.values[i], 5e-5) << i;
    EXPECT_EQ(s.spectra.analysed().savedPath, path);
    EXPECT_EQ(s.spectra.slot(1).savedPath, path);
}

// The CSV file keeps the points as measured; the workbench reads it back in
// mean residue ellipticity without asking for a unit.
TEST(SaveSpectrum, CsvKeepsTheMeasuredPointsAndIsReadBack) {
    for (const char* fixture : {"cd6_half_nm.ASC", "cona.ELP"}) {
        Saving s;
        s.open(fixture);
        const Spectrum& saved = s.last();
        const std::string path = s.dir.str() + "/saved.CSV";
        s.ui.savePaths = {path};
        s.saving.saveSpectrum();
        EXPECT_EQ(ReadFile(path), SpectraCsvText({&saved})) << fixture;
        EXPECT_EQ(s.spectra.analysed().savedPath, path);
        const Spectrum back = s.reopen(path);
        EXPECT_TRUE(s.ui.messages.empty()) << fixture;
        EXPECT_EQ(back.perNanometre.first(), saved.perNanometre.first()) << fixture;
        // On a 1-nm grid the values come back as they were; the 0.5-nm points are
        // put onto the grid by the table's own rule (averaging), not the CD6 one.
        if (saved.step != 1) continue;
        EXPECT_EQ(back.perNanometre.wavelengths, saved.perNanometre.wavelengths);
        for (int i = 0; i < back.perNanometre.size(); ++i)
            EXPECT_NEAR(back.perNanometre.values[i], saved.perNanometre.values[i], 5e-5) << i;
    }
}

// The spectrum chosen as active is saved, not the one opened last.
TEST(SaveSpectrum, SavesTheActiveSpectrum) {
    Saving s;
    s.open("cona.ELP");
    s.open("myo_short.ELP");
    ASSERT_TRUE(s.spectra.setActive(1));
    const std::string path = s.dir.str() + "/active.ELP";
    s.ui.savePaths = {path};
    s.saving.saveSpectrum();
    EXPECT_EQ(s.ui.saveRequests.at(0).fileName, s.dir.str() + "/cona.ELP");
    EXPECT_EQ(s.reopen(path).perNanometre, s.spectra.slot(1).perNanometre);
    EXPECT_EQ(s.spectra.slot(1).savedPath, path);
    EXPECT_EQ(s.spectra.slot(2).savedPath, "");
}

TEST(SaveSpectrum, NameWithoutAKnownExtensionGetsElp) {
    for (const char* name : {"plain", "notes.txt"}) {
        Saving s;
        s.open("cona.ELP");
        s.ui.savePaths = {s.dir.str() + "/" + name};
        s.saving.saveSpectrum();
        EXPECT_TRUE(fs::exists(s.dir.str() + "/" + name + ".ELP")) << name;
    }
}

TEST(SaveSpectrum, CancelWritesNothing) {
    Saving s;
    s.open("cona.ELP");
    const auto before = std::distance(fs::directory_iterator(s.dir.path()), {});
    s.saving.saveSpectrum();  // the dialog answers "" (Cancel)
    EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.path()), {}), before);
    EXPECT_EQ(s.last().savedPath, "");
}

// Nothing is lost: a file that cannot be written is reported, the earlier file
// under that name stays whole and the spectrum does not count as saved.
TEST(SaveSpectrum, FileThatCannotBeWrittenIsReportedAndNothingIsLost) {
    Saving s;
    s.open("cona.ELP");
    const std::string earlier = s.dir.write("kept.ELP", "an earlier file\n");
    fs::create_directories(earlier + ".partial");  // the write beside it cannot be made
    s.ui.savePaths = {earlier};
    s.saving.saveSpectrum();
    ASSERT_EQ(s.ui.messages.size(), 1u);
    EXPECT_EQ(s.ui.messages[0].text, "The file " + earlier + " could not be written.");
    EXPECT_EQ(s.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ReadFile(earlier), "an earlier file\n");
    EXPECT_EQ(s.last().savedPath, "");
}

TEST(ExportVisibleSpectra, OneTableOfTheShownSpectra) {
    Saving s;
    s.open("cona.ELP");
    s.open("cd6_half_nm.ASC");
    s.open("myo_short.ELP");
    s.open("cd6_mre.ASC");
    s.spectra.setHidden(2, true);
    s.spectra.show(3);  // the fourth is not on the plot, the second is hidden
    const std::string path = s.dir.str() + "/table";
    s.ui.savePaths = {path};
    s.saving.exportVisibleSpectra();
    ASSERT_EQ(s.ui.saveRequests.size(), 1u);
    EXPECT_EQ(s.ui.saveRequests[0].title, "Export visible spectra");
    EXPECT_EQ(s.ui.saveRequests[0].fileName, s.dir.str() + "/spectra.csv");
    EXPECT_EQ(ReadFile(path + ".csv"), SpectraCsvText({&s.spectra.slot(1), &s.spectra.slot(3)}));
}

}  // namespace
}  // namespace ellipton

namespace ellipton {
namespace {

// A processed spectrum keeps its log with every file written from it: the ELP
// file's title names the side file NAME.log that holds it, a CSV table carries
// it as '#' lines, and both still read back as the spectrum.
TEST(SaveSpectrum, AProcessedSpectrumsLogGoesWithItsFiles) {
    Saving s;
    s.open("cona.ELP");
    Spectrum sp = s.spectra.slot(1);
    sp.processingLog = {"raw: a.d01 (Beamline table, 1 scan, millidegrees of ellipticity)",
                        "smooth: Savitzky-Golay, window 7 points, order 2"};
    s.spectra.store(1, sp);
    const std::string elp = s.dir.str() + "/smoothed.ELP";
    s.ui.savePaths = {elp};
    s.saving.saveSpectrum();
    EXPECT_EQ(
        ReadFile(elp).rfind("Ellipton spectrum: cona.ELP, processed (log in smoothed.log)\n", 0),
        0u);
    EXPECT_EQ(ReadFile(s.dir.str() + "/smoothed.log"),
              "raw: a.d01 (Beamline table, 1 scan, millidegrees of ellipticity)\n"
              "smooth: Savitzky-Golay, window 7 points, order 2\n");
    EXPECT_EQ(s.reopen(elp).perNanometre.values, sp.perNanometre.values);

    const std::string table = SpectraCsvText({&sp});
    EXPECT_NE(table.find("\n# 1)cona.ELP: smooth: Savitzky-Golay, window 7 points, order 2\n"),
              std::string::npos)
        << table;
    const std::string csv = s.dir.write("smoothed.csv", table);
    EXPECT_EQ(s.reopen(csv).perNanometre.values.size(), sp.perNanometre.values.size());
}

}  // namespace
}  // namespace ellipton
