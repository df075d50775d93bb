// The melt and titration readers: the layouts instruments and spreadsheets
// write, with the tolerances of the spectrum readers (line ends, a byte-order
// mark, decimal commas, trailing separators, blank lines), and the refusals
// where a file leaves its axis or signal unsure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_formats.h"
#include "workbench/stability/unfolding_curves.h"
#include "workbench/stability/unfolding_source.h"

namespace ellipton {
namespace {

using ::testing::HasSubstr;

// A Jasco Spectra Manager export of a melt at one wavelength (CR LF lines).
constexpr const char* kJascoMelt =
    "TITLE\tlysozyme melt\r\n"
    "DATA TYPE\t\r\n"
    "ORIGIN\tJASCO\r\n"
    "OWNER\t\r\n"
    "DATE\t24/03/15\r\n"
    "TIME\t10:12:33\r\n"
    "SPECTROMETER/DATA SYSTEM\tJASCO Corp., J-815, Rev. 1.00\r\n"
    "DELTAX\t2\r\n"
    "XUNITS\tTemperature[C]\r\n"
    "YUNITS\tCD[mdeg]\r\n"
    "Y2UNITS\tHT[V]\r\n"
    "FIRSTX\t20\r\n"
    "LASTX\t30\r\n"
    "NPOINTS\t6\r\n"
    "XYDATA\r\n"
    "20\t-15.2\t310.5\r\n"
    "22\t-15.1\t311.0\r\n"
    "24\t-14.9\t311.2\r\n"
    "26\t-14.0\t311.9\r\n"
    "28\t-11.5\t312.4\r\n"
    "30\t-8.0\t313.0\r\n"
    "\r\n"
    "##### Extended Information\r\n"
    "[Comments]\r\n"
    "Wavelength 222 nm\r\n";

struct Layout {
    const char* name;
    std::string text;
    Denaturation kind;
    std::vector<std::string> labels;
    double firstX, lastX, firstY;
    std::optional<double> temperatureC;
};

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, GiveTheirCurves) {
    const Layout& k = GetParam();
    ASSERT_TRUE(LooksLikeUnfoldingCurves(k.text));
    const UnfoldingFile file = ReadUnfoldingCurves(k.text);
    EXPECT_EQ(file.kind, k.kind);
    ASSERT_EQ(file.curves.size(), k.labels.size());
    for (std::size_t c = 0; c < k.labels.size(); ++c) {
        EXPECT_EQ(file.curves[c].label, k.labels[c]);
        ASSERT_FALSE(file.curves[c].x.empty());
        EXPECT_NEAR(file.curves[c].x.front(), k.firstX, 1e-9);
        EXPECT_NEAR(file.curves[c].x.back(), k.lastX, 1e-9);
        EXPECT_EQ(file.curves[c].x.size(), file.curves[c].y.size());
    }
    EXPECT_NEAR(file.curves[0].y.front(), k.firstY, 1e-9);
    EXPECT_EQ(file.temperatureC, k.temperatureC);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Layouts,
    ::testing::Values(
        Layout{"jasco_melt", kJascoMelt, Denaturation::Thermal, {"CD[mdeg]"}, 20, 30, -15.2, {}},
        Layout{"csv_melt",
               "Temperature,WT,L45A\n5,-20.1,-19.5\n10,-20.0,-19.4\n15,-19.8,-18.0\n",
               Denaturation::Thermal,
               {"WT", "L45A"},
               5,
               15,
               -20.1,
               {}},
        Layout{"kelvin_semicolon_decimal_commas_bom_crlf_trailing",
               "\xEF\xBB\xBF"
               "Temperature [K];CD (mdeg);\r\n278,15;-20,5;\r\n283,15;-20,4;\r\n\r\n\r\n",
               Denaturation::Thermal,
               {"CD (mdeg)"},
               5,
               10,
               -20.5,
               {}},
        Layout{"urea_tab_with_temperature_comment_cr",
               "# unfolding of RNase A\r#Temperature: 25\r\r"
               "Urea (M)\t2 uM\t5 uM\r0\t-10.5\t-26.2\r0,5\t-10.4\t-26.0\r1\t-10.1\t-25.1\r",
               Denaturation::Chemical,
               {"2 uM", "5 uM"},
               0,
               1,
               -10.5,
               25},
        Layout{"gdmcl_millimolar_with_ht_column_left_out",
               "#Temperature: 298.15 K\nGdmCl [mM],sample,HT [V]\n0,-5,300\n500,-4.5,301\n"
               "1000,-3,302\n",
               Denaturation::Chemical,
               {"sample"},
               0,
               1,
               -5,
               25},
        Layout{"guanidinium_blank_separated",
               "Guanidinium  A  B\n0   1.0  2.0\n2.5 1.5  2.5\n",
               Denaturation::Chemical,
               {"A", "B"},
               0,
               2.5,
               1.0,
               {}},
        Layout{"denaturant_quoted_header",
               "\"Denaturant\",\"protein 1\"\n0,-12\n6,-2\n",
               Denaturation::Chemical,
               {"protein 1"},
               0,
               6,
               -12,
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnfoldingCurves, JascoMeltStatesItsSignalUnit) {
    const UnfoldingFile file = ReadUnfoldingCurves(kJascoMelt);
    EXPECT_EQ(file.unit, CdUnit::Millidegrees);
    EXPECT_EQ(file.curves[0].y.back(), -8.0);
}

TEST(UnfoldingCurves, ColumnsThatAreNotCdAreLeftOutWithANote) {
    const UnfoldingFile file =
        ReadUnfoldingCurves("Temperature,CD,HT,Time (s)\n5,1,300,0\n10,2,301,60\n");
    ASSERT_EQ(file.curves.size(), 1u);
    ASSERT_EQ(file.notes.size(), 2u);
    EXPECT_THAT(file.notes[0], HasSubstr("\"HT\" is not a CD signal"));
    // A sample named with those letters inside a word is a curve.
    EXPECT_EQ(ReadUnfoldingCurves("Temperature,Light chain\n5,1\n10,2\n").curves.size(), 1u);
}

TEST(UnfoldingCurves, RefusesWhatItCannotBeSureOf) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"kelvin_values_without_unit", "Temperature,CD\n278,1\n368,2\n", "states no unit"},
        {"fahrenheit", "Temperature (F),CD\n40,1\n200,2\n", "is not °C or K"},
        {"percent_urea", "Urea (%),CD\n0,1\n30,2\n", "is not M or mM"},
        {"millimolar_values_without_unit", "Urea,CD\n0,1\n8000,2\n", "states no unit"},
        {"only_ht", "Temperature,HT\n5,300\n10,301\n", "no CD signal column"},
        {"no_signal", "Temperature\n5\n10\n", "no signal column"},
        {"damaged_row", "Temperature,CD\n5,1\n10,x\n15,3\n", "line 3"},
        {"jasco_without_cd_unit",
         "XUNITS\tTemperature[C]\nYUNITS\tHT[V]\nXYDATA\n20\t300\n30\t301\n",
         "no data column states a CD unit"},
    };
    for (const Case& c : cases) {
        try {
            ReadUnfoldingCurves(c.text);
            ADD_FAILURE() << c.name << " was read";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.name;
        }
    }
}

// What the spectrum readers refuse as a melt or a titration and send to the
// Unfolding window, that window reads, in the spellings of real headers; what
// it cannot read, neither they nor it send the user to.
TEST(UnfoldingCurves, TheSpectrumReadersSendHereOnlyWhatIsReadHere) {
    struct Case {
        const char* header;
        std::optional<Denaturation> read;  // nothing: no axis this window reads
        double first = 0;                  // the first x as read, in °C or M
        const char* preamble = "";         // lines above the names
    };
    const Case cases[] = {
        {"Temperature", Denaturation::Thermal, 20},
        {"Temp (C)", Denaturation::Thermal, 20},
        {"Temp.", Denaturation::Thermal, 20},
        {" temp [\xC2\xB0"
         "C]",
         Denaturation::Thermal, 20},
        {"Temp (deg. C)", Denaturation::Thermal, 20},
        {"Temperature/K", Denaturation::Thermal, 20},
        {"[Urea] (M)", Denaturation::Chemical, 0.5},
        {"Urea conc. (mM)", Denaturation::Chemical, 0.0005},
        {"Denaturant concentration (M)", Denaturation::Chemical, 0.5},
        {"GdnHCl", Denaturation::Chemical, 0.5},
        {"Gdn-HCl (M)", Denaturation::Chemical, 0.5},
        {"Temperature (C)", Denaturation::Thermal, 20, "Lysozyme melt at 222 nm\n"},
        {"Urea (M)", Denaturation::Chemical, 0.5, "Sample: lysozyme\nPath length: 0.1 cm\n\n"},
        {"Kelvin", std::nullopt},
        {"Time (s)", std::nullopt},
        {"Temporal index", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const bool kelvin = std::string_view(c.header).ends_with("/K");
        const bool chemical = c.read == Denaturation::Chemical;
        const std::string text = std::string(c.preamble) + c.header + ",CD (mdeg)\n" +
                                 (kelvin     ? "293.15,-30\n303.15,-29\n"
                                  : chemical ? "0.5,-30\n2,-29\n"
                                             : "20,-30\n30,-29\n");
        std::string refusal;
        try {
            ReadInstrumentFile(text);
            ADD_FAILURE() << "read as a spectrum";
        } catch (const NotASpectrumError& e) {
            refusal = e.what();
        }
        const bool sentHere = refusal.find("open it in the Unfolding window") != std::string::npos;
        EXPECT_EQ(sentHere, c.read.has_value()) << refusal;
        EXPECT_EQ(LooksLikeUnfoldingCurves(text), c.read.has_value());
        if (c.read) {
            const UnfoldingFile file = ReadUnfoldingCurves(text);
            EXPECT_EQ(file.kind, *c.read);
            ASSERT_EQ(file.curves.size(), 1u);
            EXPECT_NEAR(file.curves[0].x[0], c.first, 1e-9);
            continue;
        }
        try {
            ReadUnfoldingSource(text, {});
            ADD_FAILURE() << "read as a melt";
        } catch (const FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("export the curve as such a table"));
            EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("Unfolding window")));
        }
    }
}

TEST(UnfoldingCurves, SpectraAreNotTakenForMelts) {
    EXPECT_FALSE(LooksLikeUnfoldingCurves("Wavelength,CD\n190,1\n191,2\n"));
    EXPECT_FALSE(LooksLikeUnfoldingCurves(
        "TITLE\tx\nXUNITS\tNANOMETERS\nYUNITS\tCD[mdeg]\nXYDATA\n190\t1\n191\t2\n"));
    EXPECT_FALSE(LooksLikeUnfoldingCurves("190 1\n191 2\n"));
}

}  // namespace
}  // namespace ellipton
