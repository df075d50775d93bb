// The four readers on real spectra in every unit and with every line end, the
// resampling to one point per nanometre, and values that must come from the file
// being loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "spectra/loader.h"
#include "workbench/spectra/spectrum_formats.h"
#include "workbench/state/errors.h"

namespace ellipton {
namespace {

using testing::Fixture;
using testing::Loader;

// Myoglobin of the SP175 set in mean residue ellipticity.
constexpr double kMyo190 = 51843, kMyo191 = 54219, kMyo222 = -26631, kMyo240 = -2937;
// Concanavalin A.
constexpr double kConA178 = -9504, kConA222 = -7293, kConA240 = -924;

struct FormatCase {
    const char* file;
    SpectrumUnit unit;
    int wlFirst, wlLast, bufNpts, slotNpts;
    double step;
    double first, at222, last;  // buffer values at wlFirst, 222 nm, wlLast
};

const FormatCase kFormats[] = {
    {"cd6_mre.ASC", SpectrumUnit::MeanResidueEllipticity, 190, 240, 51, 50, 1, kMyo190, kMyo222,
     kMyo240},
    {"cd6_deltaA.ASC", SpectrumUnit::DeltaA, 190, 240, 51, 50, 1, kMyo190, kMyo222, kMyo240},
    {"cd6_theta.ASC", SpectrumUnit::ThetaDegrees, 190, 240, 51, 50, 1, kMyo190, kMyo222, kMyo240},
    {"cd6_deltaEps.ASC", SpectrumUnit::DeltaEpsilon, 190, 240, 51, 50, 1, kMyo190, kMyo222,
     kMyo240},
    {"cd6_half_nm.ASC", SpectrumUnit::MeanResidueEllipticity, 190, 240, 51, 100, 0.5, kMyo190,
     kMyo222, kMyo240},
    {"rubis_mre.ASC", SpectrumUnit::MeanResidueEllipticity, 178, 240, 63, 63, 1, kConA178, kConA222,
     kConA240},
    {"jcd_mre.JCD", SpectrumUnit::MeanResidueEllipticity, 190, 240, 51, 50, 1, kMyo190, kMyo222,
     kMyo240},
    {"cona.ELP", SpectrumUnit::ElpFile, 178, 240, 63, 63, 1, kConA178, kConA222, kConA240},
};

void ExpectLoaded(const Loader& l, const FormatCase& c, const std::string& what) {
    const Spectrum& sp = l.last();
    const int s = l.spectra.count();
    ASSERT_EQ(sp.originalUnit, c.unit) << what;
    EXPECT_TRUE(l.ui.messages.empty()) << what << ": " << l.ui.messages[0].text;
    const NanometreGrid& grid = sp.perNanometre;
    EXPECT_EQ(grid.first(), c.wlFirst) << what;
    EXPECT_EQ(grid.last(), c.wlLast) << what;
    EXPECT_EQ(grid.size(), c.bufNpts) << what;
    EXPECT_EQ(sp.pointCount(), c.slotNpts) << what;
    EXPECT_EQ(sp.firstWavelength, c.wlFirst) << what;
    EXPECT_EQ(sp.lastWavelength, c.wlLast) << what;
    EXPECT_EQ(sp.step, c.step) << what;
    for (int i = 0; i < grid.size(); ++i) EXPECT_EQ(grid.wavelengths[i], c.wlFirst + i) << what;
    const double tol = 1e-6 * 60000;
    EXPECT_NEAR(grid.values.front(), c.first, tol) << what;
    EXPECT_NEAR(grid.values[222 - c.wlFirst], c.at222, tol) << what;
    EXPECT_NEAR(grid.values.back(), c.last, tol) << what;
    // The spectrum holds the same values at its own step.
    const int k222 = static_cast<int>(std::lround((222 - c.wlFirst) / c.step));
    EXPECT_NEAR(sp.values[k222], c.at222, tol) << what;
    EXPECT_LE(sp.minimum(), 0);
    EXPECT_GE(sp.maximum(), 0);
    // The slot holds it too, with its label; the set shows it as loaded.
    EXPECT_EQ(l.spectra.slot(s).values, sp.values) << what;
    EXPECT_EQ(l.spectra.slot(s).label, SlotLabel(s, sp.sourcePath));
    EXPECT_TRUE(l.spectra.anyLoaded());
    EXPECT_TRUE(l.menus.fitEnabled);
    EXPECT_TRUE(l.menus.cursorItemEnabled);
}

TEST(Readers, EveryFormatEveryLineEnd) {
    for (const auto& c : kFormats) {
        for (const char* eol : {"\r\n", "\r", "\n"}) {
            Loader l;
            const std::string path = l.withLineEnds(c.file, eol);
            EXPECT_TRUE(l.load(path)) << c.file;
            ExpectLoaded(l, c, std::string(c.file) + " eol " + std::to_string(eol[0] + eol[1]));
        }
    }
}

TEST(Readers, ExtensionIsCaseInsensitiveAndRecentListGrows) {
    Loader l;
    const std::string path = l.dir.write("lyso.asc", testing::ReadFile(Fixture("cd6_mre.ASC")));
    ASSERT_TRUE(l.load(path));
    EXPECT_EQ(l.menus.recentFiles, std::vector<std::string>{path});
    EXPECT_EQ(l.menus.colorEntries, std::vector<std::string>{"lyso.asc"});
}

TEST(Readers, HalfNanometreBufferTakesEverySecondValue) {
    Loader l;
    ASSERT_TRUE(l.load(Fixture("cd6_half_nm.ASC")));
    // 100 intervals: 101 values; the grid holds values 1, 3, 5, ..., 101 and the
    // spectrum the first 100.
    const Spectrum& sp = l.last();
    ASSERT_EQ(sp.pointCount(), 100);
    for (int i = 0; 2 * i < sp.pointCount(); ++i)
        EXPECT_EQ(sp.perNanometre.values[i], sp.values[2 * i]) << i;
    EXPECT_NEAR(sp.perNanometre.values[1], kMyo191, 1e-6);
    EXPECT_NEAR(sp.values[1], (kMyo190 + kMyo191) / 2, 1e-6);
}

TEST(Readers, UnitDialogStartsFromHeaderAndConverts) {
    Loader l;
    ASSERT_TRUE(l.load(Fixture("cd6_theta.ASC")));
    EXPECT_EQ(l.unitDialog.shown, 1);
    EXPECT_EQ(l.unitDialog.shownConcentration, " .001");
    EXPECT_EQ(l.unitDialog.shownCellWidth, " .1");
    // No dialog for a file already in mean residue ellipticity.
    ASSERT_TRUE(l.load(Fixture("cd6_mre.ASC")));
    EXPECT_EQ(l.unitDialog.shown, 1);
}

TEST(Readers, UnknownCd6UnitAsksTooAndConvertsNothing) {
    Loader l;
    EXPECT_FALSE(l.load(Fixture("cd6_unknown.ASC")));
    EXPECT_EQ(l.unitDialog.shown, 1);
    EXPECT_EQ(
        l.ui.messageTexts(),
        std::vector<std::string>{"Unrecognized unity, please convert your data as ELP files"});
    EXPECT_EQ(l.spectra.count(), 0);
}

TEST(Readers, CancelledUnitDialogEndsTheLoadSilently) {
    Loader l;
    l.unitDialog.action = [](UnitDialog& d) -> std::optional<UnitParameters> {
        d.concentrationText = "0.5";
        return std::nullopt;
    };
    EXPECT_FALSE(l.load(Fixture("cd6_deltaA.ASC")));
    EXPECT_TRUE(l.ui.messages.empty());
    EXPECT_EQ(l.spectra.count(), 0);
    EXPECT_FALSE(l.spectra.anyLoaded());
}

TEST(Readers, UnitDialogValuesConvertTheData) {
    Loader l;
    l.unitDialog.action = [](UnitDialog& d) {
        d.cellWidthText = "0.2";  // twice the header's path: half the ellipticity
        return d.valid();
    };
    ASSERT_TRUE(l.load(Fixture("cd6_deltaA.ASC")));
    EXPECT_NEAR(l.last().perNanometre.values[222 - 190], kMyo222 / 2, 1e-6 * 60000);
}

TEST(Readers, RefusedUnitsShowTheirMessages) {
    {
        Loader l;
        EXPECT_FALSE(l.load(Fixture("rubis_deltaA.ASC")));
        ASSERT_EQ(l.ui.messages.size(), 1u);
        EXPECT_EQ(l.ui.messages[0].text,
                  "           Data in Delta A \r\n\r\n\r\nPlease convert your data in Molar "
                  "ellipticity Deg.M-1.cm-1 with CDmax");
        EXPECT_EQ(l.ui.messages[0].icon, MsgIcon::None);
        EXPECT_EQ(l.ui.messages[0].title, "ELLIPTON 2000");
    }
    {
        Loader l;
        EXPECT_FALSE(l.load(Fixture("jcd_cd.JCD")));
        EXPECT_EQ(
            l.ui.messageTexts(),
            std::vector<std::string>{"You must convert your data into mean molecular ellipticity"});
    }
}

TEST(Readers, JcdWritesNothingIntoTheProgramFolder) {
    Loader l;
    ASSERT_TRUE(l.load(Fixture("jcd_mre.JCD")));
    ASSERT_TRUE(l.load(Fixture("jcd_mre.JCD")));  // a second JCD after a first
    EXPECT_TRUE(std::filesystem::is_empty(l.dir.path()));
}

TEST(Readers, RubisCommaAndCommentLines) {
    Loader l;
    const std::string path = l.dir.write(
        "c.ASC",
        "x\r\nRUBISDATA2\r\n" +
            [] {
                std::string s;
                for (int k = 3; k <= 23; ++k) s += "f\r\n";
                return s;
            }() +
            "200\r\nf\r\n1\r\n3\r\nBlock #1 parameters\r\n144\r\n"
            "Spectrum #1 : Region 1 : Bloc 1 data:\r\n-12,5\r\n3.25 # a comment\r\n7#x#9\r\n");
    ASSERT_TRUE(l.load(path));
    EXPECT_EQ(l.last().perNanometre.values, (std::vector<double>{-12.5, 3.25, 7}));
    // text before the last '#': "7#x" reads 7
}

// A long spectrum first, then a file that holds fewer values than it announces:
// the second ends at its last value, and nothing of the first appears in it.
struct ShortCase {
    const char* name;
    std::string longFile, shortFile;
    int expectFirst, expectLast, expectBuf;
};

// The first n lines of a fixture.
std::string FirstLines(const std::string& fixture, int n) {
    const std::string text = testing::ReadFile(Fixture(fixture));
    std::size_t pos = 0;
    for (int line = 0; line < n; ++line) pos = text.find("\r\n", pos) + 2;
    return text.substr(0, pos);
}

// Header and the first 20 of the 51 values announced (190..209 nm).
std::string Cd6Short() {
    return FirstLines("cd6_mre.ASC", 156 + 20);
}
// 32 header lines and the values of 178..189 nm.
std::string RubisShort() {
    return FirstLines("rubis_mre.ASC", 32 + 12);
}
// 23 header lines and the lines of 240 down to 220 nm.
std::string JcdShort() {
    return FirstLines("jcd_mre.JCD", 23 + 21);
}

TEST(Readers, ShortFilesKeepNoValueOfAnEarlierLoad) {
    const ShortCase cases[] = {
        {"CD6", "cona.ELP", Cd6Short(), 190, 209, 20},
        {"RUBISDATA2", "cona.ELP", RubisShort(), 178, 189, 12},
        {"JCD", "cona.ELP", JcdShort(), 220, 240, 21},
        {"ELP", "cona.ELP", testing::ReadFile(Fixture("myo_short.ELP")), 190, 229, 40},
    };
    for (const auto& c : cases) {
        Loader l;
        ASSERT_TRUE(l.load(Fixture(c.longFile)));
        const std::string ext = c.name == std::string("ELP")   ? ".ELP"
                                : c.name == std::string("JCD") ? ".JCD"
                                                               : ".ASC";
        ASSERT_TRUE(l.load(l.dir.write(std::string("short") + ext, c.shortFile))) << c.name;
        const Spectrum& sp = l.last();
        EXPECT_EQ(sp.perNanometre.first(), c.expectFirst) << c.name;
        EXPECT_EQ(sp.perNanometre.last(), c.expectLast) << c.name;
        EXPECT_EQ(sp.perNanometre.size(), c.expectBuf) << c.name;
        for (double v : sp.perNanometre.values) EXPECT_LT(std::fabs(v), 1e6) << c.name;
        for (double v : sp.values) EXPECT_LT(std::fabs(v), 1e6) << c.name;
        EXPECT_LE(sp.wavelengthOf(sp.pointCount() - 1), c.expectLast) << c.name;
    }
}

TEST(Readers, JcdValuesStandAtTheWavelengthsTheFileGives) {
    Loader l;
    ASSERT_TRUE(l.load(Fixture("jcd_mre.JCD")));
    // The file lists 240 down to 190; 190 nm is the last line.
    const auto& grid = l.last().perNanometre.values;
    EXPECT_NEAR(grid[0], kMyo190, 1e-3);
    EXPECT_NEAR(grid[1], kMyo191, 1e-3);
    EXPECT_NEAR(grid[50], kMyo240, 1e-3);
    EXPECT_NEAR(l.last().values[0], kMyo190, 1e-3);
}

TEST(Readers, RubisBufferEndsAtItsLastValue) {
    Loader l;
    ASSERT_TRUE(l.load(Fixture("rubis_mre.ASC")));
    EXPECT_EQ(l.last().pointCount(), 63);
    EXPECT_EQ(l.last().perNanometre.size(), 63);  // not one more
    EXPECT_NEAR(l.last().perNanometre.values.back(), kConA240, 1e-3);
}

// One table knows every format: its recognition rule and its Open-dialog filter.
TEST(FormatTable, RecognitionAndOpenFilter) {
    // The dialog starts on every file Ellipton reads: the first entry matches
    // each format's patterns; each format follows once, then all files.
    const std::string filter = OpenDialogFilter();
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t bar = filter.find('|', from);
        parts.push_back(filter.substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    ASSERT_EQ(parts.size() % 2, 0u) << filter;
    EXPECT_EQ(parts[0], AllSpectrumFilesFilter);
    EXPECT_EQ(parts[parts.size() - 2] + "|" + parts.back(), AllFilesFilter);
    const std::string first = ";" + parts[1] + ";";
    for (const SpectrumFormat& f : SpectrumFormats()) {
        const std::string own = f.filter;
        EXPECT_NE(filter.find("|" + own), std::string::npos) << own;
        EXPECT_EQ(filter.find(own), filter.rfind(own)) << own << " listed twice";
        const std::string pattern = own.substr(own.find('|') + 1);
        for (std::size_t from = 0; from <= pattern.size();) {
            const std::size_t end = std::min(pattern.find(';', from), pattern.size());
            const std::string one = pattern.substr(from, end - from);
            if (one != "*") {
                EXPECT_NE(first.find(";" + one + ";"), std::string::npos) << one;
            }
            from = end + 1;
        }
    }
    const struct {
        const char* fileName;
        const char* content;
        const char* format;  // nullptr: not recognised
    } cases[] = {
        {"a.ASC", "x CD6 y\r\nline\r\n", "CD6"},
        {"a.asc", "x\r\nRUBISDATA2\r\n", "RUBISDATA2"},
        {"a.ASC", "CD6\r\nRUBISDATA2\r\n", "RUBISDATA2"},
        {"a.ASC", "neither\r\nof them\r\n", nullptr},
        {"a.jcd", "anything", "JCD"},
        {"a.Elp", "anything", "ELP"},
        {"a.TXT", "x CD6\r\n\r\n", nullptr},
        // The instrument formats by content, whatever the name, except the
        // names the four documented formats claim.
        {"a.TXT", "190,1\n191,2\n", "Plain table"},
        {"scan", "ProDataCSV\n", "Chirascan ProDataCSV"},
        {"a.ASC", "190,1\n191,2\n", nullptr},
        // The extension follows the last dot: these names have none of the four.
        {"kelp", "190,1\n191,2\n", "Plain table"},
        {"scan_asc", "190,1\n191,2\n", "Plain table"},
        {"scan.elp.csv", "190,1\n191,2\n", "Plain table"},
    };
    for (const auto& c : cases) {
        const SpectrumFormat* f = RecognizeFormat(c.fileName, c.content);
        if (c.format == nullptr)
            EXPECT_EQ(f, nullptr) << c.fileName << " " << c.content;
        else
            EXPECT_EQ(f ? std::string(f->name) : "none", c.format)
                << c.fileName << " " << c.content;
    }
    EXPECT_THROW(RecognizeFormat("one.ASC", "just one line"), UnexpectedEnd);
}

}  // namespace
}  // namespace ellipton

namespace ellipton {
namespace {

// A RUBISDATA2 file announcing `announced` values, then the data lines as given.
std::string RubisWith(int announced, const std::string& data) {
    std::string s = "x\r\nRUBISDATA2\r\n";
    for (int k = 3; k <= 23; ++k) s += "f\r\n";
    s += "200\r\nf\r\n1\r\n" + std::to_string(announced) +
         "\r\nBlock #1 parameters\r\n144\r\nSpectrum #1 : Region 1 : Bloc 1 data:\r\n";
    return s + data;
}

// A file one value short ends at its last number, whatever stands after it.
TEST(Readers, RubisDataEndAtTheLastNumberSupplied) {
    for (const char* tail : {"\r\n", "   \r\n", "End of data\r\n", "\r\n\r\n"}) {
        Loader l;
        ASSERT_TRUE(l.load(l.dir.write("short.ASC", RubisWith(3, "-100\r\n-200\r\n") + tail)))
            << tail;
        EXPECT_EQ(l.last().perNanometre.values, (std::vector<double>{-100, -200})) << tail;
        EXPECT_EQ(l.last().values.size(), 2u) << tail;
    }
}

}  // namespace
}  // namespace ellipton
