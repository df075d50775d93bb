// Reading a reference set from its two tables: the layouts users write are
// read by what they say, and every fault is refused with the file, the line
// and the cause.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "workbench/refsets/set_tables.h"

namespace ellipton::refsets {
namespace {

const std::string Spectra =
    "wavelength_nm,\"Aldolase\",\"Myoglobin\"\n"
    "240,-0.89,0.5\n"
    "239,-1.12,0.6\n"
    "238,-1.30,0.7\n";
const std::string Fractions =
    "protein,helix_regular,helix_distorted,strand_regular,strand_distorted,turn,other\n"
    "\"Aldolase\",0.3,0.16,0.08,0.06,0.1,0.3\n"
    "\"Myoglobin\",0.54,0.21,0,0,0.12,0.13\n";

constexpr ProteinCount AnyCount{1, 500};

ReferenceSet Read(const std::string& spectra, const std::string& fractions,
                  ProteinCount count = AnyCount) {
    return ReadReferenceSet({spectra, "s.csv"}, {fractions, "f.csv"}, count);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// --- Layouts that are read -----------------------------------------------------

TEST(SetTables, ReadsTheSixClassLayoutPairedByName) {
    const ReferenceSet set = Read(Spectra, Fractions);
    EXPECT_EQ(set.scheme, ClassScheme::SixClasses);
    EXPECT_EQ(set.firstWl, 240);
    EXPECT_EQ(set.lastWl, 238);
    ASSERT_EQ(set.proteins.size(), 2u);
    EXPECT_EQ(set.proteins[1].name, "Myoglobin");
    EXPECT_EQ(set.proteins[1].code, "MYO1");
    EXPECT_EQ(set.proteins[1].deltaEpsilon, (std::vector<double>{0.5, 0.6, 0.7}));
    EXPECT_DOUBLE_EQ(*Fraction(set.scheme, set.proteins[1], Quantity::Helix), 0.75);
}

TEST(SetTables, ReadsFourClassesInAnyColumnOrderKeepingTheKind) {
    const ReferenceSet set = Read(Spectra,
                                  "protein,kind,other,turn,sheet,helix,resolution\n"
                                  "Myoglobin,membrane,0.13,0.12,0,0.75,2.0\n"
                                  "Aldolase,soluble,0.3,0.1,0.14,0.46,1.5\n");
    EXPECT_EQ(set.scheme, ClassScheme::FourClasses);
    // Proteins keep the order of the spectra, whatever the order of the rows.
    EXPECT_EQ(set.proteins[0].name, "Aldolase");
    EXPECT_EQ(set.proteins[0].fractions, (std::vector<double>{0.46, 0.14, 0.1, 0.3}));
    EXPECT_EQ(set.proteins[0].kind, "soluble");
    EXPECT_EQ(set.proteins[1].kind, "membrane");
    EXPECT_FALSE(Fraction(set.scheme, set.proteins[0], Quantity::HelixRegular));
}

TEST(SetTables, MeanResidueEllipticityIsConvertedWhenACommentSaysSo) {
    const ReferenceSet set =
        Read("# from our lab\n#unit: MRE\n" + Replace(Spectra, "0.5\n", "3300\n"), Fractions);
    EXPECT_DOUBLE_EQ(set.proteins[1].deltaEpsilon[0], 1.0);
    EXPECT_NEAR(set.proteins[0].deltaEpsilon[0], -0.89 / 3300, 1e-15);
}

// Spreadsheets save rising wavelengths, CR LF, a byte-order mark, trailing
// separators, blank lines, semicolons with decimal commas.
TEST(SetTables, ReadsTablesAsSpreadsheetsSaveThem) {
    const std::string spreadsheet =
        "\xEF\xBB\xBFwavelength_nm;Aldolase;Myoglobin;;\r\n"
        "238;-1,30;0,7;;\r\n"
        "\r\n"
        "239;-1,12;0,6;;\r\n"
        "240;-0,89;0,5;;\r\n";
    const ReferenceSet a = Read(spreadsheet, Fractions);
    const ReferenceSet b = Read(Spectra, Fractions);
    EXPECT_EQ(a.firstWl, 240);
    EXPECT_EQ(a.lastWl, 238);
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_EQ(a.proteins[p].deltaEpsilon, b.proteins[p].deltaEpsilon);
}

TEST(SetTables, TheNthRowOfANameBelongsToItsNthSpectrum) {
    const ReferenceSet set =
        Read("wavelength_nm,Myoglobin,Lysozyme,Myoglobin\n240,1,2,3\n239,1,2,3\n",
             "protein,helix,sheet,turn,other\nLysozyme,0.4,0.1,0.2,0.3\nMyoglobin,0.7,0,0.1,0.2\n"
             "Myoglobin,0.8,0,0.1,0.1\n");
    EXPECT_EQ(set.proteins[0].fractions[FourHelix], 0.7);
    EXPECT_EQ(set.proteins[2].fractions[FourHelix], 0.8);
    EXPECT_EQ(set.proteins[0].code, "MYO1");
    EXPECT_EQ(set.proteins[2].code, "MYO2");
}

// --- Refusals --------------------------------------------------------------------

struct Fault {
    const char* what;
    std::string spectra;
    std::string fractions;
    const char* file;
    int line;
    const char* cause;
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.what;
}

class RefusedTables : public ::testing::TestWithParam<Fault> {};

TEST_P(RefusedTables, NameTheFileTheLineAndTheFault) {
    const Fault& f = GetParam();
    try {
        Read(f.spectra, f.fractions);
        FAIL() << "accepted";
    } catch (const ReferenceTableError& e) {
        EXPECT_EQ(e.file(), f.file) << e.what();
        EXPECT_EQ(e.line(), f.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.cause), std::string::npos) << e.what();
        EXPECT_EQ(RefusalText(e).rfind(
                      std::string(f.file) + ", line " + std::to_string(f.line) + ": ", 0),
                  0u)
            << RefusalText(e);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedTables,
    ::testing::Values(
        Fault{"fractions not adding up to 1", Spectra, Replace(Fractions, "0.12,0.13", "0.12,0.23"),
              "f.csv", 3, "add up to 1.1"},
        Fault{"a protein without a spectrum", Spectra,
              Fractions + "Lysozyme,0.3,0.1,0.1,0.1,0.2,0.2\n", "f.csv", 4,
              "\"Lysozyme\" has no spectrum"},
        Fault{"a spectrum without fractions",
              "wavelength_nm,Aldolase,Myoglobin,Lysozyme\n240,1,2,3\n239,1,2,3\n", Fractions,
              "s.csv", 1, "\"Lysozyme\" (column 4) has no fractions"},
        Fault{"a gap in the wavelengths", Replace(Spectra, "239,-1.12,0.6\n", ""), Fractions,
              "s.csv", 3, "gap in the wavelengths: 240 nm is followed by 238 nm"},
        Fault{"a wavelength twice", Replace(Spectra, "239,", "240,"), Fractions, "s.csv", 3,
              "240 nm appears twice"},
        Fault{"a turn in the wavelengths", Replace(Spectra, "238,", "240,"), Fractions, "s.csv", 4,
              "one way"},
        Fault{"a step of 2 nm", Spectra + "236,1,1\n", Fractions, "s.csv", 5, "gap"},
        Fault{"a wavelength between nanometres", Replace(Spectra, "239,", "239.5,"), Fractions,
              "s.csv", 3, "not a whole number"},
        Fault{"an empty value", Replace(Spectra, "239,-1.12,", "239,,"), Fractions, "s.csv", 3,
              "no value for \"Aldolase\" at 239 nm"},
        Fault{"text in a value", Replace(Spectra, "-1.30", "-1.3O"), Fractions, "s.csv", 4,
              "not a number: \"-1.3O\""},
        Fault{"a short row", Replace(Spectra, "239,-1.12,0.6", "239,-1.12"), Fractions, "s.csv", 3,
              "2 fields where the header has 3"},
        Fault{"an unclosed quote", Replace(Spectra, "\"Myoglobin\"", "\"Myoglobin"), Fractions,
              "s.csv", 1, "double quote is not closed"},
        Fault{"a first column not named", Replace(Spectra, "wavelength_nm", "nm"), Fractions,
              "s.csv", 1, "must be wavelength_nm"},
        Fault{"mean residue ellipticity not said", Replace(Spectra, "0.5\n", "12000\n"), Fractions,
              "s.csv", 2, "#unit: mre"},
        Fault{"an unknown unit", "#unit: mdeg\n" + Spectra, Fractions, "s.csv", 1, "mdeg"},
        Fault{"a negative fraction", Spectra,
              Replace(Fractions, "0.54,0.21,0,0", "0.54,0.21,-0.05,0.05"), "f.csv", 3,
              "outside 0 to 1"},
        Fault{"six and four classes mixed", Spectra,
              Replace(Fractions, "strand_regular,strand_distorted", "sheet,strand_distorted"),
              "f.csv", 1, "not both"},
        Fault{"a class missing", Spectra, Replace(Fractions, ",turn,", ",loop,"), "f.csv", 1,
              "missing: turn"},
        Fault{"a class twice", Spectra, Replace(Fractions, "other", "turn"), "f.csv", 1,
              "\"turn\" appears twice"},
        Fault{"a fraction that is no number", Spectra, Replace(Fractions, "0.54", "54%"), "f.csv",
              3, "helix_regular fraction is not a number"}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.what)) name += std::isalnum(ch) ? ch : '_';
        return name;
    });

TEST(SetTables, ASetHoldsTenToFiveHundredProteins) {
    auto tables = [](int n) {
        std::string header = "wavelength_nm", row240 = "240", row239 = "239",
                    fractions = "protein,helix,sheet,turn,other\n";
        for (int p = 1; p <= n; ++p) {
            const std::string name = "P" + std::to_string(p);
            header += "," + name;
            row240 += ",1.5";
            row239 += ",1.2";
            fractions += name + ",0.25,0.25,0.25,0.25\n";
        }
        return std::pair{header + "\n" + row240 + "\n" + row239 + "\n", fractions};
    };
    for (int n : {10, 500}) {
        const auto [s, f] = tables(n);
        EXPECT_EQ(Read(s, f, {}).proteins.size(), static_cast<std::size_t>(n));
    }
    for (int n : {9, 501}) {
        const auto [s, f] = tables(n);
        try {
            Read(s, f, {});
            ADD_FAILURE() << n << " proteins accepted";
        } catch (const ReferenceTableError& e) {
            EXPECT_EQ(e.line(), 1);
            EXPECT_EQ(std::string(e.what()),
                      std::to_string(n) + " proteins: a reference set holds 10 to 500");
        }
    }
}

TEST(SetTables, AFileThatCannotBeReadIsNamed) {
    EXPECT_THROW(ReadReferenceSetFiles("/nonexistent/s.csv", "/nonexistent/f.csv"), FileNotFound);
}

}  // namespace
}  // namespace ellipton::refsets
