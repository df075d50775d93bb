// The named sets and the session that builds a chosen set once: the soluble
// proteins given as a user's own set give the very files the program folder
// ships (so every method answers as with the default), the soluble + membrane
// set joins 106 proteins in four classes, and a refused set leaves the choice
// as it was.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/fakes.h"
#include "workbench/refsets/set_session.h"
#include "workbench/refsets/set_tables.h"

namespace ellipton::refsets {
namespace {

const std::string ProgramDir = ELLIPTON_PROGRAM_DIR;
const std::string SourceDir = std::string(ELLIPTON_SOURCE_DIR) + "/data/sources";

using testing::ReadFile;

// The lines of a reference file without its title line, which names the set
// (the programs read past it; tornal2 echoes it in its report).
std::vector<std::string> WithoutTitle(const std::string& name, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::size_t title = name == "weights.dat" ? 1 : 0;
    if (lines.size() > title) lines.erase(lines.begin() + static_cast<long>(title));
    return lines;
}

SetChoice SolubleTablesAsOwn() {
    return {SetKind::Own, SourceDir + "/" + SolubleSpectraFile,
            SourceDir + "/" + SolubleFractionsFile};
}

TEST(OwnSet, TheShippedProteinsGiveTheShippedFiles) {
    ReferenceSetSession session(ProgramDir);
    PreparedSet& own = session.choose(SolubleTablesAsOwn());
    EXPECT_FALSE(own.shipped());
    const SampleSpectrum sample{240, std::vector<double>(56, 1.0)};
    std::set<std::string> compared;
    for (Method method : AllMethods) {
        SCOPED_TRACE(MethodName(method));
        for (const DataFile& file : own.filesFor(method, sample)) {
            compared.insert(file.name);
            const std::string shipped = ReadFile(ProgramDir + "/" + file.name);
            EXPECT_EQ(WithoutTitle(file.name, file.text), WithoutTitle(file.name, shipped))
                << file.name;
            // SSDATA and s.ori have no title line.
            if (file.name.rfind("SSDATA", 0) == 0 || file.name == "s.ori") continue;
            EXPECT_NE(
                file.text.substr(0, 200).find("your own reference proteins (sp175_50_spectra.csv; "
                                              "sp175_50_fractions.csv)"),
                std::string::npos)
                << file.name;
        }
    }
    EXPECT_EQ(compared, (std::set<std::string>{"CDDATA.ORI", "SSDATA.ORI", "CDDATA.37", "SSDATA.37",
                                               "cddata.t2", "ssdata.p2", "ssdata.ks", "weights.dat",
                                               "s.ori", "ss.ori", "CONTIN.REF"}));
}

TEST(SolubleAndMembraneSet, Joins106ProteinsInFourClasses) {
    const ReferenceSet set = ReadSolubleAndMembraneSet(ProgramDir);
    EXPECT_EQ(set.scheme, ClassScheme::FourClasses);
    EXPECT_EQ(set.firstWl, 240);
    EXPECT_EQ(set.lastWl, 180);
    ASSERT_EQ(set.proteins.size(), 106u);
    std::set<std::string> codes;
    int membrane = 0;
    for (const Protein& p : set.proteins) {
        codes.insert(p.code);
        membrane += p.kind == "membrane";
        EXPECT_EQ(p.deltaEpsilon.size(), 61u);
    }
    EXPECT_EQ(codes.size(), 106u);
    EXPECT_EQ(membrane, 30);
    // The soluble proteins keep their codes; their six classes are folded.
    EXPECT_EQ(set.proteins[0].code, "ALDO");
    EXPECT_NEAR(set.proteins[0].fractions[FourHelix], 0.46, 1e-12);
    EXPECT_EQ(set.proteins[102].name, "Ca++-ATPase, AlF4 State");
}

TEST(Session, BuildsASetOnceAndGivesEachSampleItsClosest50) {
    ReferenceSetSession session(ProgramDir);
    PreparedSet& set = session.choose({SetKind::SolubleAndMembrane, {}, {}});
    EXPECT_EQ(&session.choose({SetKind::SolubleAndMembrane, {}, {}}), &set);
    EXPECT_EQ(set.description(),
              "Soluble + membrane, 106 proteins (" + std::string(MembraneSource) + ")");
    const SampleSpectrum sample{240, std::vector<double>(61, 0.5)};
    EXPECT_EQ(set.proteinsFor(Method::Tornal3, sample), 50u);
    EXPECT_EQ(set.proteinsFor(Method::Contin, sample), 106u);
    const std::vector<std::string> note = set.resultNote(Method::Tornal3, 50);
    ASSERT_EQ(note.size(), 3u);
    EXPECT_EQ(note[1], "Classes the set does not give (reported as 0): PP2");
    EXPECT_EQ(
        note[2],
        "Reference proteins used: the 50 whose spectra are closest to this one (tornal3 holds "
        "at most 50)");
    EXPECT_EQ(set.resultNote(Method::Contin, 106).size(), 1u);
}

TEST(Session, TheShippedSetNeedsNoFiles) {
    ReferenceSetSession session("/nonexistent");
    PreparedSet& soluble = session.current();
    EXPECT_TRUE(soluble.shipped());
    EXPECT_TRUE(soluble.filesFor(Method::K2D, {}).empty());
    EXPECT_EQ(soluble.description(), "Soluble, 50 proteins (" + std::string(SolubleSource) + ")");
}

TEST(Session, ARefusedSetLeavesTheChoiceAsItWas) {
    testing::TempDir dir;
    const std::string spectra = dir.write("s.csv", "wavelength_nm,A\n240,1\n239,1\n");
    const std::string fractions =
        dir.write("f.csv", "protein,helix,sheet,turn,other\nA,1,0,0,0.2\n");
    ReferenceSetSession session(ProgramDir);
    session.choose({SetKind::SolubleAndMembrane, {}, {}});
    try {
        session.choose({SetKind::Own, spectra, fractions});
        FAIL() << "accepted";
    } catch (const ReferenceTableError& e) {
        EXPECT_EQ(RefusalText(e),
                  fractions + ", line 2: the fractions of \"A\" add up to 1.2, not 1 within 0.05");
    }
    EXPECT_EQ(session.currentChoice().kind, SetKind::SolubleAndMembrane);
}

TEST(Session, AnOwnSetChangedOnDiskIsReadAgain) {
    testing::TempDir dir;
    auto tables = [&](double value) {
        std::string s = "wavelength_nm", r1 = "240", r2 = "239",
                    f = "protein,helix,sheet,turn,other\n";
        for (int p = 0; p < 10; ++p) {
            s += ",P" + std::to_string(p);
            r1 += "," + std::to_string(value);
            r2 += ",1";
            f += "P" + std::to_string(p) + ",0.5,0.5,0,0\n";
        }
        return SetChoice{SetKind::Own, dir.write("s.csv", s + "\n" + r1 + "\n" + r2 + "\n"),
                         dir.write("f.csv", f)};
    };
    ReferenceSetSession session(ProgramDir);
    EXPECT_EQ(session.choose(tables(2)).set().proteins[0].deltaEpsilon[0], 2);
    EXPECT_EQ(session.choose(tables(3.5)).set().proteins[0].deltaEpsilon[0], 3.5);
}

TEST(SetChoices, AreWrittenAndReadBack) {
    const struct {
        const char* text;
        SetChoice choice;
    } cases[] = {
        {"soluble", {}},
        {"membrane", {SetKind::SolubleAndMembrane, {}, {}}},
        {"a.csv:b.csv", {SetKind::Own, "a.csv", "b.csv"}},
        {"/data/run:2/a.csv:/data/b.csv", {SetKind::Own, "/data/run:2/a.csv", "/data/b.csv"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseChoice(c.text), c.choice) << c.text;
        EXPECT_EQ(ChoiceText(c.choice), c.text);
    }
    EXPECT_EQ(ParseChoice("Membrane"), (SetChoice{SetKind::SolubleAndMembrane, {}, {}}));
    for (const char* bad : {"", "lipids", "a.csv:", ":b.csv"})
        EXPECT_THROW(ParseChoice(bad), InvalidValue) << bad;
}

}  // namespace
}  // namespace ellipton::refsets
