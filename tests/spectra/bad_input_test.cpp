// Files that must be refused: each gives its message and error number, gives the
// slot back and leaves every loaded spectrum and the analysed one as they were.
#include <gtest/gtest.h>

#include <cstring>

#include "spectra/loader.h"
#include "workbench/spectra/formats/file_text.h"
#include "workbench/state/helpers.h"

namespace ellipton {
namespace {

using testing::Fixture;
using testing::Loader;

// The defaults describe a file with nothing wrong in it, and a case spoils one or a few fields.
// The numbers are kept as strings so that text no number type could hold, or a badly formed one,
// can be written as it stands.
struct Cd6Header {
    std::string unit = "[=E9]";
    std::string conc = "0.001", cell = "0.1", start = "190", count = "10", step = "1";
    // count gives intervals, not points: 10 steps of 1 from 190 reach 200 and need 11 values. A
    // case that changes one usually has to think of the other.
    int values = 11;
};

std::string Cd6Text(const Cd6Header& h) {
    std::string s = "CD6 export\r\n";
    for (int k = 2; k <= 21; ++k) s += "h\r\n";
    s += h.unit + "\r\n";
    for (int k = 23; k <= 104; ++k) s += "h\r\n";
    s += h.conc + "\r\nh\r\nh\r\n" + h.cell + "\r\n";
    for (int k = 109; k <= 117; ++k) s += "h\r\n";
    s += h.start + "\r\n" + h.count + "\r\n" + h.step + "\r\n";
    for (int k = 121; k <= 156; ++k) s += "0\r\n";
    for (int i = 0; i < h.values; ++i) s += std::to_string(-1000 - i) + "\r\n";
    return s;
}

// A plain function pointer is enough because the lambdas passed in capture nothing.
std::string Cd6With(void (*edit)(Cd6Header&)) {
    Cd6Header h;
    edit(h);
    return Cd6Text(h);
}

// text with its line lineNo (1-based, CR LF ends) replaced.
std::string WithLine(const std::string& text, int lineNo, const std::string& replacement) {
    // Each pass steps over one line end, so start arrives at the first character of the wanted
    // line. The text must have at least lineNo lines ended by CR LF, as the searches are not
    // checked.
    std::size_t start = 0;
    for (int k = 1; k < lineNo; ++k) start = text.find("\r\n", start) + 2;
    const std::size_t end = text.find("\r\n", start);
    // end points at the line's CR LF, which stays in place, so the lines after it keep their
    // numbers.
    return text.substr(0, start) + replacement + text.substr(end);
}

// The change is made to a copy in memory; the fixture on disk stays as it is for the other tests.
std::string JcdWithLine(int lineNo, const std::string& replacement) {
    return WithLine(testing::ReadFile(Fixture("jcd_mre.JCD")), lineNo, replacement);
}

// A RUBISDATA2 file: start wavelength on line 24, step on 26, count on 27, the
// values from line 31.
std::string RubisText(const std::string& start, const std::string& step,
                      const std::vector<std::string>& values) {
    std::string s = "CDMAX\r\nRUBISDATA2\r\n";
    for (int k = 3; k <= 23; ++k) s += "f\r\n";
    // The count is taken from the list itself, so it agrees with the values that follow and cannot
    // be the reason for a refusal.
    s += start + "\r\nf\r\n" + step + "\r\n" + std::to_string(values.size()) + "\r\n";
    s += "Block #1 parameters\r\n144\r\nSpectrum #1 : Region 1 : Bloc 1 data:\r\n";
    for (const auto& v : values) s += v + "\r\n";
    return s;
}

// The JCD fixture's first n lines.
std::string JcdFirstLines(int n) {
    const std::string text = testing::ReadFile(Fixture("jcd_mre.JCD"));
    std::size_t pos = 0;
    for (int k = 0; k < n; ++k) pos = text.find("\r\n", pos) + 2;
    // pos lies just behind the n-th CR LF, so the last line kept is complete.
    return text.substr(0, pos);
}

const std::string kElpSpacing =
    "An ELP file lists consecutive ascending wavelengths, one nanometre apart";
const std::string kUnrecognised = "Unrecognized unity, please convert your data as ELP files";
// The two spaces after "Error" belong to the message. The test below recognises numbered errors by
// exactly that prefix.
std::string ErrorText(int n) {
    return "Error  " + std::to_string(n) + " in format";
}
std::string ErrorAt(int n, int line) {
    return ErrorText(n) + " at line " + std::to_string(line);
}

struct BadCase {
    const char* name;
    const char* fileName;  // written into the temporary folder unless content is null
    std::string content;
    // Decides whether the file is created. When false, a name gives a path to a file that does not
    // exist, and an empty name gives an empty path.
    bool write = true;
    // The expected messages in the order they are shown. One that starts with "Error  " is
    // compared as a beginning, to be followed by a cause; the others must match in full.
    std::vector<std::string> messages;
};

std::vector<BadCase> BadCases() {
    std::string binary(600, '\0');
    // Gives the same bytes on each run. The multiplier is odd, so the first 256 bytes take each
    // value from 0 to 255 once, control characters and zero included.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) % 256);
    std::string rubisNoMarker = "x\r\nRUBISDATA2\r\n";
    for (int k = 3; k <= 27; ++k) rubisNoMarker += "1\r\n";
    std::string rubisHuge = rubisNoMarker;
    rubisHuge.replace(rubisHuge.rfind("1\r\n"), 1, "6000");
    rubisHuge += "Block #1 parameters\r\n144\r\nSpectrum #1 : Region 1 : Bloc 1 data:\r\n1\r\n";
    // Differs from the layout of RubisText in the unit line, which reads 150 in place of 144.
    std::string rubisOddUnit = rubisNoMarker +
                               "Block #1 parameters\r\n150\r\n"
                               "Spectrum #1 : Region 1 : Bloc 1 data:\r\n1\r\n2\r\n";
    // Each row breaks its file in one way, so that the message can be traced to one cause. The
    // truncated CD6 header, for example, keeps 400 bytes: the lines up to the step take 382, and
    // the remaining 18 are six of the 36 lines of zeros, so the file ends before any value.
    return {
        {"missing file", "absent.ELP", "", false, {ErrorText(53)}},
        {"empty name", "", "", false, {kUnrecognised}},
        {"unknown extension", "spectrum.txt", "1\r\n2\r\n", true, {kUnrecognised}},
        {"ASC of one line", "one.ASC", "CD6\r\n", true, {ErrorText(62)}},
        {"binary renamed ASC", "binary.ASC", binary, true, {kUnrecognised}},
        {"CD6 truncated header", "trunc.ASC", Cd6Text({}).substr(0, 400), true, {ErrorText(62)}},
        {"CD6 no data",
         "nodata.ASC",
         Cd6With([](Cd6Header& h) { h.values = 0; }),
         true,
         {ErrorText(62)}},
        {"CD6 step 0",
         "step0.ASC",
         Cd6With([](Cd6Header& h) { h.step = "0"; }),
         true,
         {ErrorText(11)}},
        {"CD6 negative step",
         "stepneg.ASC",
         Cd6With([](Cd6Header& h) { h.step = "-1"; }),
         true,
         {ErrorText(5)}},
        {"CD6 count beyond raw table",
         "huge.ASC",
         Cd6With([](Cd6Header& h) { h.count = "5000"; }),
         true,
         {"Too much data", ErrorText(9)}},
        {"CD6 count beyond 16 bits",
         "big.ASC",
         Cd6With([](Cd6Header& h) { h.count = "40000"; }),
         true,
         {ErrorText(6)}},
        {"CD6 more than 1000 points",
         "long.ASC",
         Cd6With([](Cd6Header& h) {
             // 1500 intervals need 1501 values. With all of them present the file is complete, and
             // only its size can be refused.
             h.count = "1500";
             h.values = 1501;
         }),
         true,
         {"Too much data", ErrorText(9)}},
        {"CD6 zero product",
         "zero.ASC",
         Cd6With([](Cd6Header& h) {
             h.unit = "\x7F\x41";
             // Neither number is zero, but their product, 1e-400, is below the smallest double and
             // becomes 0. The check therefore has to look at the product and not at each factor.
             h.conc = "1e-200";
             h.cell = "1e-200";
         }),
         true,
         {ErrorText(11)}},
        {"RUBISDATA2 without marker", "nomark.ASC", rubisNoMarker, true, {ErrorText(62)}},
        {"RUBISDATA2 beyond the tables",
         "rhuge.ASC",
         rubisHuge,
         true,
         {"Too much data", ErrorText(9)}},
        {"RUBISDATA2 unknown unit", "odd.ASC", rubisOddUnit, true, {kUnrecognised}},
        {"JCD data line without tab",
         "notab.JCD",
         JcdWithLine(30, "216 -123"),
         true,
         {ErrorText(5)}},
        {"JCD header line 5 without tab",
         "h5.JCD",
         JcdWithLine(5, "CONCENTRATION 0.001"),
         true,
         {ErrorText(5)}},
        {"JCD step 0", "jstep.JCD", JcdWithLine(16, "DELTAX        0"), true, {ErrorText(11)}},
        {"JCD no data",
         "jnodata.JCD",
         testing::ReadFile(Fixture("jcd_mre.JCD")).substr(0, 300),
         true,
         {ErrorText(62)}},
        {"ELP non-numeric count",
         "nan.ELP",
         "title\r\nabc\r\nMRE\r\n190 1\r\n",
         true,
         {ErrorText(62)}},
        {"ELP negative count", "neg.ELP", "title\r\n-5\r\nMRE\r\n190 1\r\n", true, {ErrorText(62)}},
        {"ELP count beyond the tables",
         "many.ELP",
         "title\r\n1001\r\nMRE\r\n190 1\r\n",
         true,
         {"Too much data", ErrorText(9)}},
        {"ELP count beyond 16 bits",
         "big.ELP",
         "title\r\n70000\r\nMRE\r\n190 1\r\n",
         true,
         {ErrorText(6)}},
        {"ELP empty", "empty.ELP", "", true, {ErrorText(62)}},
        // A file that counts intervals and holds one value supplies no point.
        {"CD6 of one value",
         "one.ASC",
         Cd6With([](Cd6Header& h) {
             // No intervals and one value agree with each other, so the file is not cut short; it
             // is refused for having nothing to plot.
             h.count = "0";
             h.values = 1;
         }),
         true,
         {ErrorText(62)}},
        {"JCD of one value", "jone.JCD", JcdFirstLines(24), true, {ErrorText(62)}},
        // The plot places ELP points 1 nm apart from the first wavelength.
        {"ELP 2 nm apart",
         "two.ELP",
         "title\r\n3\r\nMRE\r\n190 1\r\n192 2\r\n194 3\r\n",
         true,
         {kElpSpacing}},
        {"ELP descending",
         "down.ELP",
         "title\r\n3\r\nMRE\r\n240 1\r\n239 2\r\n238 3\r\n",
         true,
         {kElpSpacing}},
        {"file far larger than a spectrum",
         "huge.ELP",
         std::string(MaxSpectrumFileBytes + 1, ' '),
         true,
         {"huge.ELP: is 50 MB long: no spectrum file is larger than 50 MB"}},
        {"CD6 value that overflows its conversion",
         "over.ASC",
         WithLine(Cd6With([](Cd6Header& h) { h.unit = "\x7F\x41"; }), 159, "1e308"),
         true,
         {"over.ASC: the value at 192 nm is too large to convert to mean residue ellipticity"}},
        // Instrument and table files: the file's name and the true reason.
        {"delta epsilon that overflows",
         "over.gen",
         "PCDDB ID\tx\n190\t1\n191\t1e306\n192\t1\n",
         true,
         {"over.gen: the value at 191 nm is too large to convert to mean residue ellipticity"}},
        {"gap in the wavelengths",
         "gap.csv",
         "190,1\n191,1\n192,1\n230,1\n231,1\n232,1\n",
         true,
         {"gap.csv: the wavelengths jump from 192 to 230 nm where the file's step is 1 nm: a gap "
          "is not filled with made-up values (is a wavelength mistyped?)"}},
        {"thermal melt",
         "melt.csv",
         "Temperature,CD222\n20,-10\n25,-9\n30,-8\n",
         true,
         {"melt.csv: its first column is Temperature, not wavelength: the file is a thermal melt "
          "(CD against temperature), not a spectrum; open it in the Unfolding window or with "
          "ellipton-cli unfold"}},
        {"titration at one wavelength",
         "titration.csv",
         "wl,signal\n220,-10\n220,-9\n220,-8\n",
         true,
         {"titration.csv: every row is at 220 nm: the file is a melt, a titration or a kinetic "
          "run at one wavelength, not a spectrum; the Unfolding window reads a melt or a "
          "titration from a table whose first column is Temperature, Urea, GdmCl, GdnHCl, "
          "Guanidinium or Denaturant"}},
        {"binary with a table's name", "binary.csv", binary, true, {kUnrecognised}},
    };
}

// Fields the reader uses that hold no finite number in a sensible range: each is
// refused naming its line (wavelengths 6, steps 11, data values 5, values beyond
// a double 6) instead of reading as 0.
std::vector<BadCase> NotANumberCases() {
    // A complete file that gives no error by itself. Each CD6 case below replaces one line of it,
    // and that line's number is the one the message must name.
    const std::string cd6 = Cd6Text({});
    const std::vector<std::string> rubisValues = {"-1", "-2", "-3"};
    // The error number depends on the field and on what is wrong with it: a step of 1e-300 or inf
    // gives 11, but a step of 5000 is a proper number out of range and gives 6. A data value of
    // 1e999 also gives 6, because it is beyond a double, while text in the same place gives 5.
    std::vector<BadCase> cases = {
        {"CD6 start wavelength nan",
         "start.ASC",
         WithLine(cd6, 118, "nan"),
         true,
         {ErrorAt(6, 118)}},
        {"CD6 start wavelength text",
         "start.ASC",
         WithLine(cd6, 118, "start"),
         true,
         {ErrorAt(6, 118)}},
        {"CD6 start wavelength 12 nm",
         "start.ASC",
         WithLine(cd6, 118, "12"),
         true,
         {ErrorAt(6, 118)}},
        {"CD6 step 1e-300", "step.ASC", WithLine(cd6, 120, "1e-300"), true, {ErrorAt(11, 120)}},
        {"CD6 step inf", "step.ASC", WithLine(cd6, 120, "inf"), true, {ErrorAt(11, 120)}},
        {"CD6 step 5000 nm", "step.ASC", WithLine(cd6, 120, "5000"), true, {ErrorAt(6, 120)}},
        {"CD6 value 1e999", "value.ASC", WithLine(cd6, 160, "1e999"), true, {ErrorAt(6, 160)}},
        {"RUBISDATA2 step 1e-300",
         "rstep.ASC",
         RubisText("190", "1e-300", rubisValues),
         true,
         {ErrorAt(11, 26)}},
        {"RUBISDATA2 of one value at a negative step",
         "rneg.ASC",
         RubisText("190", "-1", {"-1"}),
         true,
         {ErrorText(5)}},
        {"RUBISDATA2 start nan",
         "rstart.ASC",
         RubisText("nan", "1", rubisValues),
         true,
         {ErrorAt(6, 24)}},
        {"RUBISDATA2 text between values",
         "rtext.ASC",
         RubisText("190", "1", {"-1", "no value", "-3"}),
         true,
         {ErrorAt(5, 32)}},
        {"RUBISDATA2 last value NaN",
         "rnan.ASC",
         RubisText("190", "1", {"-1", "-2", "NaN"}),
         true,
         {ErrorAt(5, 33)}},
        {"JCD last wavelength text",
         "jlast.JCD",
         JcdWithLine(14, "LASTX  abcd"),
         true,
         {ErrorAt(6, 14)}},
        {"JCD first wavelength nan",
         "jfirst.JCD",
         JcdWithLine(15, "FIRST nan"),
         true,
         {ErrorAt(6, 15)}},
        {"JCD step 1e-300",
         "jstep.JCD",
         JcdWithLine(16, "DELTAX        1e-300"),
         true,
         {ErrorAt(11, 16)}},
        {"ELP wavelength nan",
         "wl.ELP",
         "title\r\n1\r\nMRE\r\nnan -1000\r\n",
         true,
         {ErrorAt(6, 4)}},
        {"ELP value text",
         "val.ELP",
         "title\r\n3\r\nMRE\r\n190 1\r\n191 abc\r\n192 3\r\n",
         true,
         {ErrorAt(5, 5)}},
    };
    // A data value that is empty, text, NaN or inf, in each reader's data.
    const std::pair<const char*, const char*> values[] = {{"empty value", ""},
                                                          {"text value", "text"},
                                                          {"NaN value", "NaN"},
                                                          {"inf value", "inf"},
                                                          {"-Infinity value", "-Infinity"}};
    // Each of the five texts goes into a CD6 file and a JCD file, ten cases in all. The pair
    // shares a name, and the file name tells them apart in a failure.
    for (const auto& [name, bad] : values) {
        cases.push_back({name, "value.ASC", WithLine(cd6, 160, bad), true, {ErrorAt(5, 160)}});
        cases.push_back({name,
                         "jvalue.JCD",
                         JcdWithLine(30, std::string("234\t") + bad + "\t350"),
                         true,
                         {ErrorAt(5, 30)}});
    }
    return cases;
}

// JCD data lines carry their wavelength: a line that does not stand at the
// wavelength the header gives it, or has no value field, refuses the file.
std::vector<BadCase> JcdWavelengthCases() {
    return {
        {"JCD listed upwards under a downward header",
         "up.JCD",
         testing::ReadFile(Fixture("jcd_ascending.JCD")),
         true,
         {ErrorAt(5, 24)}},
        {"JCD of two columns",
         "two.JCD",
         testing::ReadFile(Fixture("jcd_two_columns.JCD")),
         true,
         {ErrorAt(5, 24)}},
        {"JCD line at another wavelength",
         "skip.JCD",
         JcdWithLine(30, "233\t-9669.0000\t350"),
         true,
         {ErrorAt(5, 30)}},
        {"JCD line without wavelength",
         "nowl.JCD",
         JcdWithLine(30, "\t-9669.0000\t350"),
         true,
         {ErrorAt(5, 30)}},
    };
}

// Each file is offered to a loader that already holds one good spectrum. After the refusal the
// messages, the slots, the analysed spectrum and the recent files are compared with what they were
// before the attempt.
TEST(BadInput, RefusedAndNothingElseChanges) {
    std::vector<BadCase> cases = BadCases();
    // The temporary vector lives until the inner loop ends, so its cases can be moved out instead
    // of copied.
    for (auto more : {NotANumberCases, JcdWavelengthCases})
        for (BadCase& c : more()) cases.push_back(std::move(c));
    for (const BadCase& c : cases) {
        // A new loader for each case keeps the cases independent, and lets several of them use the
        // same file name.
        Loader l;
        // Without a loaded spectrum the later comparisons would prove nothing, so a failure here
        // ends the test.
        ASSERT_TRUE(l.load(Fixture("cona.ELP")));
        // Drops whatever the good load reported, so that the count below covers the refused file
        // alone.
        l.ui.messages.clear();
        // Both snapshots are copies taken after the good load and before the bad one; taken later
        // they would already contain any damage.
        const SpectrumSet before = l.spectra;
        const MenuState menusBefore = l.menus;

        const std::string path =
            c.write ? l.dir.write(c.fileName, c.content)
                    : (std::strlen(c.fileName) ? l.dir.str() + "/" + c.fileName : std::string());
        EXPECT_FALSE(l.load(path)) << c.name;

        // An "Error  n in format" message goes on with its cause in words.
        const std::vector<std::string> texts = l.ui.messageTexts();
        // The loop below uses one index for both lists, so their sizes must be equal before it
        // starts.
        ASSERT_EQ(texts.size(), c.messages.size()) << c.name << " (" << c.fileName << ")";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // rfind with position 0 asks whether the text starts with the prefix. Because ": "
            // must follow directly, a case that expects "Error  5 in format" fails if the message
            // goes on with a line number. The + 2 is the length of ": ", so at least one character
            // of cause is required.
            if (c.messages[i].rfind("Error  ", 0) == 0)
                EXPECT_TRUE(texts[i].rfind(c.messages[i] + ": ", 0) == 0 &&
                            texts[i].size() > c.messages[i].size() + 2)
                    << c.name << ": " << texts[i];
            else
                EXPECT_EQ(texts[i], c.messages[i]) << c.name;
        }
        for (const auto& m : l.ui.messages) {
            EXPECT_EQ(m.title, "ELLIPTON 2000");
            EXPECT_EQ(m.icon, MsgIcon::Critical) << c.name;
        }
        EXPECT_EQ(l.spectra.count(), 1) << c.name;
        EXPECT_EQ(l.spectra.analysed(), before.analysed()) << c.name;
        // Slots are numbered from 1. The empty ones are compared too, so a slot that was taken for
        // the refused file and not given back shows up here.
        for (int s = 1; s <= SpectrumSet::Capacity; ++s)
            EXPECT_EQ(l.spectra.slot(s), before.slot(s)) << c.name << " slot " << s;
        EXPECT_EQ(l.menus.recentFiles, menusBefore.recentFiles) << c.name;
    }
}

// Checks the whole wording, cause included, where the test above accepts any cause after the
// number.
TEST(BadInput, FormatErrorsSayWhatIsWrong) {
    const std::string cd6 = Cd6Text({});
    const struct {
        const char* fileName;
        std::string content;  // empty: the file is not written
        std::string message;
    } cases[] = {
        {"absent.ELP", "",
         ErrorText(53) + ": the file {dir}/absent.ELP does not exist or cannot be read"},
        {"value.ASC", WithLine(cd6, 160, "abc"), ErrorAt(5, 160) + ": a data value, not \"abc\""},
        {"start.ASC", WithLine(cd6, 118, "12"),
         ErrorAt(6, 118) + ": the wavelength 12 nm is outside 100 to 2000 nm"},
        {"step0.ASC", Cd6With([](Cd6Header& h) { h.step = "0"; }),
         ErrorText(11) + ": the wavelength step is 0"},
        {"empty.ELP", "", ErrorText(62) + ": the file ends before the data it announces"},
    };
    for (const auto& c : cases) {
        Loader l;
        // Empty content stands for two situations, a file that is absent and one that exists with
        // no bytes. The file name tells them apart.
        const bool write = !c.content.empty() || std::string(c.fileName) == "empty.ELP";
        const std::string path =
            write ? l.dir.write(c.fileName, c.content) : l.dir.str() + "/" + c.fileName;
        EXPECT_FALSE(l.load(path));
        std::string expected = c.message;
        // The temporary folder is known only once the loader exists, so the table holds the five
        // characters {dir} and they are replaced here.
        if (const auto at = expected.find("{dir}"); at != std::string::npos)
            expected.replace(at, 5, l.dir.str());
        // Comparing with a list of one element also checks that no second message appeared.
        EXPECT_EQ(l.ui.messageTexts(), std::vector<std::string>{expected}) << c.fileName;
    }
}

// Covers the case where no earlier spectrum is there to fall back on: a refusal must leave the set
// empty and the menus off.
TEST(BadInput, FirstLoadRefusedLeavesMenusOff) {
    Loader l;
    // Puts the menus into their state with no spectrum, so that the last check shows whether the
    // refused load switched anything on.
    DisableSpectrumMenus(l.menus);
    EXPECT_FALSE(
        l.load(l.dir.write("odd.ASC", "x\r\nRUBISDATA2\r\n" + std::string(27 * 3, '1') +
                                          "\r\nBlock #1 parameters\r\n150\r\n"
                                          "Spectrum #1 : Region 1 : Bloc 1 data:\r\n1\r\n")));
    EXPECT_EQ(l.spectra.count(), 0);
    EXPECT_FALSE(l.spectra.anyLoaded());
    EXPECT_FALSE(l.menus.fitEnabled);
}

}  // namespace
}  // namespace ellipton
