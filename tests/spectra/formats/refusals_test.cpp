// Files no reader can use: each is refused with a reason that says what is
// wrong, never read in part, never a crash.
#include <gtest/gtest.h>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_formats.h"

namespace ellipton {
namespace {

const std::string kJascoHead =
    "TITLE\tx\nXUNITS\tNANOMETERS\nYUNITS\tCD [mdeg]\nY2UNITS\tHT [V]\nXYDATA\n";

struct Refusal {
    const char* name;
    std::string text;
    const char* reason;
};

std::vector<Refusal> Refusals() {
    return {
        {"empty", "", "none of the formats"},
        {"prose", "Dear colleague,\nhere is my spectrum.\n", "none of the formats"},
        {"jasco_without_rows", kJascoHead, "no data rows follow XYDATA"},
        {"jasco_damaged_row", kJascoHead + "260\t1\t300\n259\t1x\t300\n258\t1\t300\n",
         "line 7 is not a row of numbers"},
        {"jasco_wavelengths_only", kJascoHead + "260\n259\n", "no CD values"},
        {"jasco_series_without_values", kJascoHead + "Channel 1\n", "no series values"},
        {"jasco_series_short_row", kJascoHead + "Channel 1\n\t4\t25\n260\t1\t2\n259\t1\n",
         "line 9 holds 2 numbers"},
        {"chirascan_without_cd", "ProDataCSV\n#Pathlength: 1 mm\nHV\nWavelength,Repeat\n",
         "no \"CircularDichroism\" data block"},
        {"chirascan_without_data", "ProDataCSV\nCircularDichroism\nWavelength,Repeat\n,1\n",
         "holds no data"},
        {"aviv_cut_short", "$SUMMARY\n$DATA\n$MDCNAME:Scan_#1\nX CD_Signal\n260 1\n259 2\n",
         "$ENDDATA line is missing"},
        {"aviv_without_cd_column", "$SUMMARY\n$DATA\n$MDCNAME:Scan_#1\nX Dynode\n260 1\n$ENDDATA\n",
         "no CD_Signal column"},
        {"pcddb_without_data", "PCDDB DATA FILE\nProtein Name   x\n", "DATA table is missing"},
        {"plain_one_column", "190\n191\n192\n", "none of the formats"},
        {"plain_trailing_text", "190,1\n191,2\nthe end\n", "line 3 is not a row of numbers"},
        {"plain_short_row", "190,1,300\n191\n192,1,300\n", "line 2 holds 1 number where 2"},
        {"plain_too_wide", "100,1\n1200,2\n", "span more than 1000 nm"},
        {"plain_negative_wavelength", "-10,1\n200,2\n", "-10 is not in nanometres"},
        {"plain_between_nanometres", "190.2,1\n190.4,2\n", "do not reach a whole nanometre"},
        {"beamline_names_not_numbers", ";Lambda CD/mdeg\n260 1\nx 2\n", "line 3"},
        {"gap_in_wavelengths", "190,1\n191,1\n192,1\n193,1\n230,1\n231,1\n232,1\n",
         "jump from 193 to 230 nm where the file's step is 1 nm"},
        {"mistyped_wavelength", "0.5,1\n178,1\n179,1\n180,1\n181,1\n", "0.5 nm lies below 100 nm"},
        // A melt whose temperature column is named by one letter: no spectrum at 20 to 23 nm.
        {"temperatures_for_wavelengths", "T (C),CD (mdeg)\n20,-30\n21,-29\n22,-28\n23,-27\n",
         "the wavelength 20 nm lies below 100 nm, where no CD is measured: is the first column "
         "the wavelength?"},
        {"sign_twice", "202,1\n203,+-1\n204,1\n", "line 2 is not a row of numbers"},
        {"clock_in_the_cd_column", "wl,time\n190,10:00:01\n191,10:00:02\n",
         "line 2 holds a time of day in column 2"},
        {"binary_bytes", std::string("190,1\n191,\0\n", 12), "binary data"},
        {"utf32",
         std::string("\xFF\xFE\0\0"
                     "1\0\0\0",
                     8),
         "UTF-32"},
        {"chirascan_list_without_block",
         "ProDataCSV\nAvailable Properties: ,1\nCircularDichroism,\n\nData:\n\n",
         "no \"CircularDichroism\" data block"},
        {"chirascan_melt", "ProDataCSV\nData:\nCircularDichroism\nTemperature,\n20,1\n25,2\n",
         "against Temperature, not wavelength"},
        {"aviv_melt", "$SUMMARY\nExperiment Type : Temperature\n$DATA\n$MDCNAME:Scan_#1\n",
         "thermal melt"},
        {"jasco_kinetics", "XUNITS\tTime [sec]\nYUNITS\tCD [mdeg]\nXYDATA\n0\t1\n1\t2\n",
         "CD against Time [sec]"},
        {"pcddb_calibration_only",
         "PCDDB DATA FILE\nCALIBRATION (1. Wavelength. 2. Calibration Spectrum.)\n280.0 9\n",
         "DATA table is missing"},
    };
}

TEST(InstrumentFile, RefusesWithAReason) {
    for (const Refusal& r : Refusals()) {
        try {
            ReadInstrumentFile(r.text);
            ADD_FAILURE() << r.name << " was read";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos)
                << r.name << ": " << e.what();
        }
    }
}

// Each reader may be handed what its probe would not take (the fuzz target does):
// an empty file or a lone line is refused, never read out of bounds.
TEST(InstrumentFile, EveryReaderRefusesAnAlmostEmptyFile) {
    for (const InstrumentFormat& f : InstrumentFormats())
        for (const char* text : {"", "\n", "x", "PCDDB DATA FILE", "ProDataCSV\nCircularDichroism"})
            EXPECT_THROW(SpectraOnGrid(f.read(text)), FormatError) << f.name << ": " << text;
}

TEST(InstrumentFile, ConversionThatOverflowsIsRefusedNamingTheWavelength) {
    const InstrumentFile file = ReadInstrumentFile("190,1\n191,1e300\n");
    SampleValues tiny{1e-150, std::nullopt, std::nullopt, 1e-150};
    try {
        ToMeanResidueEllipticity(file.spectra[0], CdUnit::Millidegrees, tiny);
        ADD_FAILURE() << "converted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("at 191 nm"), std::string::npos) << e.what();
    }
}

// The same table however its text is encoded or its lines end.
TEST(InstrumentFile, ReadsEveryEncodingAndLineEndOfOneTable) {
    const std::string table = "#Units: mdeg\n190,-1.5\n191,-2.5\n192,-3.5\n";
    auto utf16 = [](const std::string& text, bool little, bool mark) {
        std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (char c : text) out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    auto withEnds = [&](const std::string& eol) {
        std::string out;
        for (char c : table) out += c == '\n' ? eol : std::string(1, c);
        return out;
    };
    const std::pair<const char*, std::string> variants[] = {
        {"LF", table},
        {"CR LF", withEnds("\r\n")},
        {"CR", withEnds("\r")},
        {"CR CR LF", withEnds("\r\r\n")},
        {"UTF-8 mark", "\xEF\xBB\xBF" + table},
        {"UTF-16 LE", utf16(table, true, true)},
        {"UTF-16 BE", utf16(table, false, true)},
        {"UTF-16 LE without mark", utf16(table, true, false)},
    };
    for (const auto& [name, text] : variants) {
        try {
            const InstrumentFile file = ReadInstrumentFile(text);
            ASSERT_EQ(file.spectra.size(), 1u) << name;
            EXPECT_EQ(file.unit, CdUnit::Millidegrees) << name;
            EXPECT_EQ(file.spectra[0].values, (std::vector<double>{-1.5, -2.5, -3.5})) << name;
        } catch (const FormatError& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace ellipton
