// Every fixture format read from its bytes alone (no file name), resampled and
// converted: the values at 222 and 208 nm must be myoglobin's mean residue
// ellipticity, whatever unit, step, order, separator and decimal mark the file
// uses. The fixtures and these values come from make_format_fixtures.py.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"
#include "workbench/spectra/formats/instrument_formats.h"

namespace ellipton {
namespace {

constexpr double kMre222 = -26631.0, kMre208 = -24222.0;

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(ELLIPTON_FIXTURES_DIR) + "/formats/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double At(const GridSpectrum& s, const std::vector<double>& mre, int nm) {
    EXPECT_GE(nm, s.firstNm);
    EXPECT_LE(nm, s.lastNm());
    return mre.at(static_cast<std::size_t>(nm - s.firstNm));
}

struct FixtureCase {
    const char* file;
    const char* format;
    std::optional<CdUnit> statedUnit;
    SampleValues stated;              // what the file carries
    CdUnit unitToUse;                 // the stated one, or what the user chooses
    SampleValues userGives;           // what the user adds
    std::vector<std::string> labels;  // one per spectrum
    std::vector<double> scale;        // each spectrum's share of the full spectrum
    int firstNm, lastNm;
    double tolerance;  // relative; a 0.1-nm scan averages across the kinks of the 1-nm data
    // Where the file has no point at 222 and 208 nm: the mean of its neighbours.
    double expected222 = kMre222, expected208 = kMre208;
};

SampleValues Sample(std::optional<double> path, std::optional<double> conc,
                    std::optional<double> mrw) {
    SampleValues s;
    s.pathCm = path;
    s.concMgMl = conc;
    s.mrw = mrw;
    return s;
}

const SampleValues kNone;

std::string Celsius(const std::string& value) {
    return value +
           " \xC2\xB0"
           "C";
}
const SampleValues kUserSample = Sample(0.1, 0.2, 110);
const SampleValues kUserConc = Sample(std::nullopt, 0.2, 110);

std::vector<FixtureCase> Cases() {
    using U = CdUnit;
    return {
        {"jasco_fine_comma.txt",
         "Jasco text export",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         kUserSample,
         {""},
         {1},
         206,
         224,
         0.01},
        {"jasco_series.txt",
         "Jasco text export",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         kUserSample,
         {"4 \xC2\xB0"
          "C",
          "25 \xC2\xB0"
          "C",
          "90 \xC2\xB0"
          "C"},
         {1, 0.8, 0.3},
         200,
         230,
         1e-5},
        {"chirascan_repeats.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(0.1, {}, {}),
         U::Millidegrees,
         kUserConc,
         {""},
         {1},
         200,
         240,
         1e-5},
        {"chirascan_series.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(1.0, {}, {}),
         U::Millidegrees,
         kUserConc,
         // The file names the temperature but not its unit.
         {"Temperature 20", "Temperature 60"},
         {1, 0.5},
         200,
         240,
         1e-5},
        {"aviv_two_scans.dat",
         "Aviv data file",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         kUserSample,
         {""},
         {1},
         200,
         240,
         1e-5},
        {"beamline_half_nm.txt",
         "Beamline table",
         U::Millidegrees,
         Sample(0.01, {}, {}),
         U::Millidegrees,
         kUserConc,
         {""},
         {1},
         191,
         239,
         1e-5,
         -26614.5,
         -23966.25},
        {"pcddb_entry.pcd",
         "PCDDB entry",
         U::DeltaEpsilon,
         Sample(0.01, 2.0, 110),
         U::DeltaEpsilon,
         kNone,
         {""},
         {1},
         190,
         240,
         1e-6},
        {"pcddb_generic.gen",
         "PCDDB generic file",
         U::DeltaEpsilon,
         kNone,
         U::DeltaEpsilon,
         kNone,
         {""},
         {1},
         190,
         240,
         1e-6},
        {"plain_quoted.csv",
         "Plain table",
         std::nullopt,
         kNone,
         U::Millidegrees,
         kUserSample,
         {""},
         {1},
         190,
         240,
         1e-5},
        {"processed_comma.txt",
         "Plain table",
         U::DeltaEpsilon,
         Sample(0.01, {}, {}),
         U::DeltaEpsilon,
         kNone,
         {""},
         {1},
         190,
         240,
         1e-6},
        // Files as they come off the instruments (see make_format_fixtures.py).
        {"chirascan_prodata_repeats.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(1.0, {}, {}),
         U::Millidegrees,
         kUserConc,
         {""},
         {1},
         180,
         290,
         1e-6},
        {"chirascan_one_dimension.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(1.0, {}, {}),
         U::Millidegrees,
         kUserConc,
         {""},
         {1},
         180,
         290,
         1e-6},
        {"chirascan_temperature.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(1.0, {}, {}),
         U::Millidegrees,
         kUserConc,
         {Celsius("20"), Celsius("43.9517"), Celsius("67.9033")},
         {1, 0.7, 0.4},
         180,
         260,
         1e-6},
        {"chirascan_spreadsheet.csv",
         "Chirascan ProDataCSV",
         U::Millidegrees,
         Sample(1.0, {}, {}),
         U::Millidegrees,
         kUserConc,
         {""},
         {1},
         200,
         260,
         1e-6},
        {"beamline_scan.d01",
         "Beamline table",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         Sample(0.01, 0.2, 110),
         {""},
         {1},
         170,
         330,
         1e-4},
        {"aviv_mdcdata.dat",
         "Aviv data file",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         kUserSample,
         {""},
         {1},
         190,
         260,
         1e-4},
        {"pcddb_entry_real.pcd",
         "PCDDB entry",
         U::DeltaEpsilon,
         Sample(0.00042, 7.16, 114.9),
         U::DeltaEpsilon,
         kNone,
         {""},
         {1},
         175,
         280,
         1e-5},
        {"jasco_channels.csv",
         "Jasco text export",
         U::Millidegrees,
         kNone,
         U::Millidegrees,
         kUserSample,
         // The file does not say what its series values are.
         {"4.94", "14.93", "25.08", "35.02", "45.03"},
         {1, 0.9, 0.8, 0.6, 0.4},
         190,
         250,
         1e-5},
        {"wavelength_by_temperature.csv",
         "Plain table",
         std::nullopt,
         kNone,
         U::Millidegrees,
         kUserSample,
         {"Temperature 24.2", "Temperature 26.6", "Temperature 29"},
         {1, 0.9, 0.8},
         190,
         240,
         1e-5},
        {"plain_several_columns.csv",
         "Plain table",
         std::nullopt,
         kNone,
         U::Millidegrees,
         kUserSample,
         {"A column 2", "A column 3", "A2"},
         {1, 0.5, 0.25},
         190,
         240,
         1e-6,
         // The half-nanometre points beside each nanometre count half.
         -26622.75,
         -24094.125},
        {"semicolon_comma.csv",
         "Plain table",
         std::nullopt,
         kNone,
         U::Millidegrees,
         kUserSample,
         {""},
         {1},
         190,
         240,
         1e-5},
    };
}

class FixtureFile : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureFile, GivesMyoglobinAt222And208) {
    const FixtureCase& c = GetParam();
    const InstrumentFile file = ReadInstrumentFile(FixtureText(c.file));
    ASSERT_NE(file.format, nullptr);
    EXPECT_STREQ(file.format->name, c.format);
    EXPECT_EQ(file.unit, c.statedUnit);
    EXPECT_EQ(file.sample.pathCm, c.stated.pathCm);
    EXPECT_EQ(file.sample.concMgMl, c.stated.concMgMl);
    EXPECT_EQ(file.sample.mrw, c.stated.mrw);

    ASSERT_EQ(file.spectra.size(), c.labels.size());
    SampleValues sample = file.sample;
    sample.overrideWith(c.userGives);
    for (std::size_t k = 0; k < file.spectra.size(); ++k) {
        const GridSpectrum& s = file.spectra[k];
        EXPECT_EQ(s.label, c.labels[k]);
        EXPECT_EQ(s.firstNm, c.firstNm);
        EXPECT_EQ(s.lastNm(), c.lastNm);
        const auto mre = ToMeanResidueEllipticity(s, c.unitToUse, sample);
        EXPECT_NEAR(At(s, mre, 222), c.scale[k] * c.expected222, std::fabs(kMre222) * c.tolerance);
        EXPECT_NEAR(At(s, mre, 208), c.scale[k] * c.expected208, std::fabs(kMre208) * c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FixtureFile, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(FixtureFile, JascoKeepsHtWithTheCdAndLeavesAbsorbance) {
    const ParsedSpectra parsed = ReadJascoText(FixtureText("jasco_fine_comma.txt"));
    ASSERT_EQ(parsed.curves.size(), 1u);
    const Curve& c = parsed.curves.front();
    EXPECT_DOUBLE_EQ(c.values.front(), -47.34);
    ASSERT_EQ(c.highVoltage.size(), c.values.size());
    EXPECT_DOUBLE_EQ(c.highVoltage.front(), 300.0);
}

TEST(FixtureFile, TheHighVoltageStaysWithItsSpectrumOnTheGrid) {
    const std::pair<const char*, double> cases[] = {
        {"aviv_two_scans.dat", 301.5},  // CD_Dynode, the mean of two scans
        {"pcddb_entry.pcd", 250.0},     // column 6 of DATA
        {"jasco_fine_comma.txt", 300.0},
        {"semicolon_comma.csv", 350.0},   // a column named HT
        {"aviv_mdcdata.dat", 241.5},      // CD_Dynode after $MDCDATA
        {"pcddb_entry_real.pcd", 279.9},  // column 3, "3. HT."
        {"chirascan_prodata_repeats.csv", -1},
    };
    for (const auto& [name, volts] : cases) {
        const InstrumentFile file = ReadInstrumentFile(FixtureText(name));
        ASSERT_EQ(file.spectra.size(), 1u) << name;
        const GridSpectrum& s = file.spectra.front();
        if (volts < 0) {  // the file records none
            EXPECT_TRUE(s.highVoltage.empty()) << name;
            continue;
        }
        ASSERT_EQ(s.highVoltage.size(), s.values.size()) << name;
        EXPECT_NEAR(s.highVoltage.back(), volts, 1e-9) << name;
    }
}

TEST(FixtureFile, PcddbEntryTakesTheFinalColumnAndNotTheCalibration) {
    const ParsedSpectra parsed = ReadPcddbEntry(FixtureText("pcddb_entry.pcd"));
    ASSERT_EQ(parsed.curves.size(), 1u);
    const Curve& c = parsed.curves.front();
    EXPECT_DOUBLE_EQ(c.wavelengths.back(), 190.0);  // the CALIBRATION rows are not data
    EXPECT_DOUBLE_EQ(c.values.front(), -0.89);      // Final, not Smoothed (-0.88)
}

// Each probe must accept its own fixture and no format earlier in the table
// may take it: the recognition is by content, in table order.
// A table whose names have a row of units under them, as spreadsheet and
// plotting programs export it; the units row may end in a separator too.
TEST(FixtureFile, ATableWithARowOfUnitsUnderItsNames) {
    for (const std::string units : {"nm\tmdeg\tV", "nm\tmdeg\tV\t"}) {
        SCOPED_TRACE(units);
        const std::string names =
            units.back() == '\t' ? "Wavelength\tCD\tHT\t" : "Wavelength\tCD\tHT";
        const InstrumentFile file = ReadInstrumentFile(names + "\r\n" + units +
                                                       "\r\n190\t-1.5\t400\r\n191\t-1.25\t390\r\n"
                                                       "192\t-1\t380\r\n");
        ASSERT_EQ(file.spectra.size(), 1u);
        EXPECT_EQ(file.unit, CdUnit::Millidegrees);
        EXPECT_EQ(file.spectra[0].firstNm, 190);
        EXPECT_EQ(file.spectra[0].values, (std::vector<double>{-1.5, -1.25, -1}));
        EXPECT_EQ(file.spectra[0].highVoltage, (std::vector<double>{400, 390, 380}));
    }
}

// Statements a program or a spreadsheet writes above a table's names, without
// a comment mark, are read as the file's statements; alone they are no table.
TEST(FixtureFile, StatementsAboveATablesNames) {
    const InstrumentFile file = ReadInstrumentFile(
        "Sample: lysozyme, 0.2 mg/ml\r\nPath length: 0.1 cm\r\nDate: 2024-01-01 10:12:33\r\n"
        "\r\nWavelength (nm),CD (mdeg)\r\n190,-1.5\r\n191,-1.25\r\n192,-1\r\n");
    ASSERT_EQ(file.spectra.size(), 1u);
    EXPECT_EQ(file.unit, CdUnit::Millidegrees);
    EXPECT_EQ(file.sample.pathCm, 0.1);
    EXPECT_EQ(file.spectra[0].values, (std::vector<double>{-1.5, -1.25, -1}));
    EXPECT_THROW(ReadInstrumentFile("Sample: lysozyme\nPath length: 0.1 cm\n"), FormatError);
    // Right above the numbers, a line with colons names the columns.
    const InstrumentFile named =
        ReadInstrumentFile("Wavelength: nm,CD: mdeg\n190,-1.5\n191,-1.25\n192,-1\n");
    EXPECT_EQ(named.unit, CdUnit::Millidegrees);
}

// A title line above the names, and a plotting program's three rows (names,
// units, column comments): the rows under them are the spectrum.
TEST(FixtureFile, ATitleOrARowOfColumnCommentsAroundTheNames) {
    const std::string rows = "190,-1.5\r\n191,-1.25\r\n192,-1\r\n";
    for (const std::string head :
         {"Lysozyme 0.2 mg/ml in phosphate\r\nWavelength (nm),CD (mdeg)\r\n",
          "Lysozyme 0.2 mg/ml in phosphate\r\n\r\nWavelength (nm),CD (mdeg)\r\n",
          "Wavelength,CD\r\nnm,mdeg\r\nlysozyme,lysozyme\r\n",
          "Lysozyme\r\nWavelength,CD\r\nnm,mdeg\r\n"}) {
        SCOPED_TRACE(head);
        const InstrumentFile file = ReadInstrumentFile(head + rows);
        ASSERT_EQ(file.spectra.size(), 1u);
        EXPECT_EQ(file.unit, CdUnit::Millidegrees);
        EXPECT_EQ(file.spectra[0].values, (std::vector<double>{-1.5, -1.25, -1}));
    }
}

TEST(FixtureFile, EachFormatRecognisesOnlyItsOwnFixtures) {
    for (const FixtureCase& c : Cases()) {
        const std::string text = FixtureText(c.file);
        for (const InstrumentFormat& f : InstrumentFormats()) {
            if (std::string(f.name) == c.format) break;
            EXPECT_FALSE(f.probe(text)) << f.name << " takes " << c.file;
        }
    }
}

}  // namespace
}  // namespace ellipton
