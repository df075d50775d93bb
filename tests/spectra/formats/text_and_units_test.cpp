// The shared pieces every reader relies on: numbers with either decimal mark,
// fields, header statements, unit names and the conversion factors.
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/spectra/formats/cd_unit.h"
#include "workbench/spectra/formats/data_rows.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/table_text.h"

namespace ellipton {
namespace {

TEST(ParseNumber, ReadsOneNumberAndNothingElse) {
    struct Case {
        const char* text;
        DecimalMark mark;
        std::optional<double> value;
    };
    const DecimalMark comma = DecimalMark::PeriodOrComma, period = DecimalMark::Period;
    const Case cases[] = {
        {"-0,1", comma, -0.1},
        {" 259,9 ", comma, 259.9},
        {"1.5e-3", period, 0.0015},
        {"1,5E+02", comma, 150},
        {"\"240\"", period, 240},
        {"+3", period, 3},
        {"1,5", period, std::nullopt},  // a comma where it separates fields
        {"1.234,5", comma, std::nullopt},
        {"12 mm", comma, std::nullopt},
        {"", comma, std::nullopt},
        {"inf", period, std::nullopt},
        {"nan", period, std::nullopt},
        {"--1", period, std::nullopt},
        {"+-1", period, std::nullopt},
        {"-+1", period, std::nullopt},
        {"0x10", period, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text, c.mark), c.value) << c.text;
    EXPECT_EQ(LeadingNumber("10 mm"), 10);
    EXPECT_EQ(LeadingNumber(" 0,01 cm"), 0.01);
    EXPECT_EQ(LeadingNumber("2e"), 2);
    EXPECT_EQ(LeadingNumber("mm"), std::nullopt);
}

TEST(SplitFields, KeepsQuotedSeparatorsAndEmptyFields) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(SplitFields("\"wl, nm\",\"signal\"", Separator::Comma), (V{"wl, nm", "signal"}));
    EXPECT_EQ(SplitFields(",1,2", Separator::Comma), (V{"", "1", "2"}));
    EXPECT_EQ(SplitFields("  260.0   -1.5\t 300 ", Separator::Blanks), (V{"260.0", "-1.5", "300"}));
    EXPECT_EQ(SplitFields("260,5;-1,5", Separator::Semicolon), (V{"260,5", "-1,5"}));
    EXPECT_EQ(SplitLines("a\r\nb\rc\n\nd"), (V{"a", "b", "c", "", "d"}));
}

TEST(NumericRow, ADecimalCommaOnlyWhereTheCommaIsNoSeparator) {
    using R = std::optional<std::vector<double>>;
    EXPECT_EQ(NumericRow("259,9\t-1,5"), (R{{259.9, -1.5}}));
    EXPECT_EQ(NumericRow("259,9;-1,5;300"), (R{{259.9, -1.5, 300}}));
    EXPECT_EQ(NumericRow("259.9,-1.5,,"), (R{{259.9, -1.5}}));
    EXPECT_EQ(NumericRow("259.9 -1.5"), (R{{259.9, -1.5}}));
    EXPECT_EQ(NumericRow("\"wl\",\"signal\""), std::nullopt);
    EXPECT_EQ(NumericRow("260 -1.5 x"), std::nullopt);
}

TEST(NumericRow, AClockColumnHoldsNoValueButKeepsItsPlace) {
    const auto row = NumericRow("330.000  1.2055  10:21:33  6.8");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->size(), 4u);
    EXPECT_TRUE(std::isnan((*row)[2]));
    EXPECT_EQ((*row)[3], 6.8);
    for (const char* notTime : {"10:21:33 x", "1:2:3:4", "10::33", "123:00", "10:21:33.5.1"})
        EXPECT_EQ(NumericRow(std::string("330 1 ") + notTime), std::nullopt) << notTime;
    EXPECT_EQ(NumericRow("10:21:33 330 1"), std::nullopt);  // never the wavelength
}

TEST(SeriesLabel, CarriesTheUnitOnlyWhereTheFileStatesIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"TEMPERATURE [C]",
         "25.08 \xC2\xB0"
         "C"},
        {"Temperature 17 temperatures, from 20 to 67.9033degrees Celsius",
         "25.08 \xC2\xB0"
         "C"},
        {"Temperature[K]", "25.08 K"},
        {"Temperature", "Temperature 25.08"},
        {"Urea (M)", "Urea 25.08"},
        {"", "25.08"},
    };
    for (const auto& [quantity, label] : cases) EXPECT_EQ(SeriesLabel(quantity, 25.08), label);
}

TEST(SplitKeyValue, SplitsAtTheFirstSeparatorOfAnyKind) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"YUNITS\tCD [mdeg]", "YUNITS", "CD [mdeg]"},
        {"Pathlength: 10 mm", "Pathlength", "10 mm"},
        {"Path length (cm) : 0.01", "Path length (cm)", "0.01"},
        {"Date                 2011-01-02 10:00:00", "Date", "2011-01-02 10:00:00"},
        {"Sample Cell Pathlength (cm)   0.01", "Sample Cell Pathlength (cm)", "0.01"},
    };
    for (const Case& c : cases) {
        const auto kv = SplitKeyValue(c.line);
        ASSERT_TRUE(kv) << c.line;
        EXPECT_EQ(kv->key, c.key);
        EXPECT_EQ(kv->value, c.value);
    }
    EXPECT_FALSE(SplitKeyValue("no separator here"));
}

TEST(RecogniseCdUnit, NamesTheUnitsFilesWrite) {
    using U = CdUnit;
    const std::pair<const char*, std::optional<CdUnit>> cases[] = {
        {"CD [mdeg]", U::Millidegrees},
        {"CD/mdeg", U::Millidegrees},
        {"Millidegrees", U::Millidegrees},
        {"Delta epsilon (M-1 cm-1)", U::DeltaEpsilon},
        {"delta epsilon", U::DeltaEpsilon},
        {"\xCE\x94\xCE\xB5", U::DeltaEpsilon},
        {"Mean Residue Ellipticity", U::MeanResidueEllipticity},
        {"deg cm2 dmol-1", U::MeanResidueEllipticity},
        {"Mol. Ellip.", U::MeanResidueEllipticity},
        {"MRE", U::MeanResidueEllipticity},
        {"theta (deg)", U::Degrees},
        {"CD [dA]", U::DeltaA},
        {"Delta A", U::DeltaA},
        {"HT [V]", std::nullopt},
        {"ABSORBANCE", std::nullopt},
        {"signal", std::nullopt},
        {"Data", std::nullopt},
        {"Temperature", std::nullopt},
    };
    for (const auto& [text, unit] : cases) EXPECT_EQ(RecogniseCdUnit(text), unit) << text;
}

TEST(FileStatements, TakeWhatAFileSaysOfItsSample) {
    FileStatements s;
    s.read("Pathlength", "10 mm");
    EXPECT_EQ(s.sample.pathCm, 1.0);
    s.read("Sample Cell Pathlength (cm)", "0.01");
    EXPECT_EQ(s.sample.pathCm, 0.01);
    s.read("Concentration", "0 M");     // nobody typed one
    s.read("Concentration", "5e-6 M");  // a protein molar concentration: no residues
    EXPECT_FALSE(s.sample.hasConcentration());
    s.read("Protein Concentration (mg/ml)", "2.0");
    s.read("Mean Residue Weight", "110.0");
    EXPECT_EQ(s.sample.concMgMl, 2.0);
    EXPECT_EQ(s.sample.mrw, 110.0);
    s.read("Dichroism Units of Raw Data", "mdeg");
    EXPECT_EQ(s.unit, std::nullopt);
    s.read("Dichroism Units of Processed Data", "delta epsilon");
    EXPECT_EQ(s.unit, CdUnit::DeltaEpsilon);
    s.read("Residue concentration (M)", "0.001");
    EXPECT_EQ(s.sample.residueMolar, 0.001);
    // The calibration standard's values are not the sample's.
    s.read("CSA/ACS Standard Concentration (mg/ml)", "6.7");
    s.read("CSA/ACS Pathlength (mm)", "0.1");
    EXPECT_EQ(s.sample.pathCm, 0.01);
    EXPECT_EQ(s.sample.residueMolar, 0.001);
}

TEST(MreFactor, FollowsTheConversionFormulas) {
    SampleValues mg;
    mg.pathCm = 0.1;
    mg.concMgMl = 0.2;
    mg.mrw = 110;
    SampleValues molar;
    molar.pathCm = 0.1;
    molar.residueMolar = 0.2 / 110;
    // MRE = theta(mdeg) x MRW / (10 x l x c) = 110 / (10 x 0.1 x 0.2) = 550 per mdeg.
    const std::tuple<CdUnit, double> cases[] = {
        {CdUnit::MeanResidueEllipticity, 1},
        {CdUnit::DeltaEpsilon, 3300},
        {CdUnit::Millidegrees, 550},
        {CdUnit::Degrees, 550000},
        {CdUnit::DeltaA, 3300 * 110 / (0.1 * 0.2)},
    };
    for (const auto& [unit, factor] : cases) {
        EXPECT_NEAR(MreFactor(unit, mg), factor, factor * 1e-12) << CdUnitOption(unit);
        EXPECT_NEAR(MreFactor(unit, molar), factor, factor * 1e-12) << CdUnitOption(unit);
    }
}

TEST(MreFactor, NamesWhatIsMissing) {
    const std::pair<SampleValues, const char*> cases[] = {
        {SampleValues{}, "the path length is needed"},
        {SampleValues{0.1, 0.2, std::nullopt, std::nullopt}, "the concentration"},
        {SampleValues{0.0, std::nullopt, std::nullopt, 0.001}, "path length must be above 0"},
        {SampleValues{0.1, std::nullopt, std::nullopt, -1.0}, "must be above 0"},
        {SampleValues{0.1, 0.2, 0.0, std::nullopt}, "mean residue weight must be above 0"},
    };
    for (const auto& [sample, words] : cases) {
        try {
            MreFactor(CdUnit::Millidegrees, sample);
            ADD_FAILURE() << words;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(MreFactor(CdUnit::DeltaEpsilon, SampleValues{}), 3300);  // needs no sample
}

TEST(SampleValues, TheUserOverridesEitherConcentrationForm) {
    SampleValues file{0.01, 2.0, 110.0, std::nullopt};
    file.overrideWith(SampleValues{std::nullopt, std::nullopt, std::nullopt, 0.001});
    EXPECT_EQ(file.pathCm, 0.01);
    EXPECT_EQ(file.residueConcentration(), 0.001);
    EXPECT_FALSE(file.concMgMl);
    file.overrideWith(SampleValues{0.1, 1.0, 100.0, std::nullopt});
    EXPECT_EQ(file.pathCm, 0.1);
    EXPECT_EQ(file.residueConcentration(), 0.01);
}

}  // namespace
}  // namespace ellipton
