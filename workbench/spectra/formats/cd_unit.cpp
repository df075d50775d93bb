#include "workbench/spectra/formats/cd_unit.h"

#include <array>
#include <utility>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/spectra/formats/table_text.h"

namespace ellipton {

namespace {

bool ContainsAnyNoCase(std::string_view text, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (ContainsNoCase(text, w)) return true;
    return false;
}

// A word of its own: "dA" in "CD [dA]" but not in "Data".
bool ContainsToken(std::string_view text, std::string_view token) {
    auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    for (std::size_t pos = text.find(token); pos != std::string_view::npos;
         pos = text.find(token, pos + 1)) {
        const bool startOk = pos == 0 || !isWordChar(text[pos - 1]);
        const std::size_t end = pos + token.size();
        const bool endOk = end >= text.size() || !isWordChar(text[end]);
        if (startOk && endOk) return true;
    }
    return false;
}

constexpr std::array<std::pair<CdUnit, std::string_view>, 5> kOptions = {{
    {CdUnit::MeanResidueEllipticity, "mre"},
    {CdUnit::DeltaEpsilon, "delta-epsilon"},
    {CdUnit::Millidegrees, "mdeg"},
    {CdUnit::Degrees, "deg"},
    {CdUnit::DeltaA, "delta-a"},
}};

bool Positive(const std::optional<double>& v) {
    return v && *v > 0;
}

}  // namespace

std::optional<CdUnit> RecogniseCdUnit(std::string_view text) {
    // Mean residue ellipticity first: its unit "deg cm2 dmol-1" holds "deg".
    if (ContainsAnyNoCase(text,
                          {"mean residue", "residue ellip", "molar ellip", "mol. ellip", "dmol"}) ||
        ContainsToken(text, "MRE") || ContainsToken(text, "mre"))
        return CdUnit::MeanResidueEllipticity;
    if (ContainsAnyNoCase(text, {"epsilon", "\xCE\x94\xCE\xB5", "\xCE\x94\xC9\x9B", "M-1 cm-1",
                                 "M-1.cm-1", "mol-1"}) ||
        ContainsToken(text, "De") || ContainsToken(text, "delta eps"))
        return CdUnit::DeltaEpsilon;
    if (ContainsAnyNoCase(text, {"mdeg", "millideg", "m deg"})) return CdUnit::Millidegrees;
    if (ContainsAnyNoCase(text, {"delta a", "delta-a", "deltaa",
                                 "\xCE\x94"
                                 "A",
                                 "\xCE\x94"
                                 "a"}) ||
        ContainsToken(text, "dA"))
        return CdUnit::DeltaA;
    if (ContainsAnyNoCase(text, {"degree"}) || ContainsToken(text, "deg")) return CdUnit::Degrees;
    return std::nullopt;
}

std::optional<CdUnit> CdUnitFromOption(std::string_view option) {
    for (const auto& [unit, name] : kOptions)
        if (option == name) return unit;
    return std::nullopt;
}

std::string_view CdUnitOption(CdUnit unit) {
    for (const auto& [u, name] : kOptions)
        if (u == unit) return name;
    return {};
}

std::string_view CdUnitName(CdUnit unit) {
    switch (unit) {
        case CdUnit::MeanResidueEllipticity:
            return "mean residue ellipticity (deg.cm2/dmol)";
        case CdUnit::DeltaEpsilon:
            return "delta-epsilon (M-1.cm-1 per residue)";
        case CdUnit::Millidegrees:
            return "millidegrees of ellipticity";
        case CdUnit::Degrees:
            return "degrees of ellipticity";
        case CdUnit::DeltaA:
            return "delta-A (absorbance difference)";
    }
    return {};
}

bool NeedsSampleValues(CdUnit unit) {
    return unit == CdUnit::Millidegrees || unit == CdUnit::Degrees || unit == CdUnit::DeltaA;
}

std::optional<double> SampleValues::residueConcentration() const {
    if (residueMolar) return residueMolar;
    if (concMgMl && mrw && *mrw != 0) return *concMgMl / *mrw;
    return std::nullopt;
}

void SampleValues::overrideWith(const SampleValues& other) {
    if (other.pathCm) pathCm = other.pathCm;
    if (other.concMgMl || other.mrw) {
        if (other.concMgMl) concMgMl = other.concMgMl;
        if (other.mrw) mrw = other.mrw;
        residueMolar.reset();
    }
    if (other.residueMolar) {
        residueMolar = other.residueMolar;
        concMgMl.reset();
        mrw.reset();
    }
}

double MreFactor(CdUnit unit, double l, double m) {
    switch (unit) {
        case CdUnit::MeanResidueEllipticity:
            return 1;
        case CdUnit::DeltaEpsilon:
            return MrePerDeltaEpsilon;
        case CdUnit::Millidegrees:
            return 1 / (10 * l * m);
        case CdUnit::Degrees:
            return 100 / (l * m);
        case CdUnit::DeltaA:
            return MrePerDeltaEpsilon / (l * m);
    }
    return 1;
}

double MreFactor(CdUnit unit, const SampleValues& s) {
    if (!NeedsSampleValues(unit)) return MreFactor(unit, 0, 0);
    if (!s.pathCm)
        throw FormatError("the path length is needed to convert " + std::string(CdUnitName(unit)));
    if (!Positive(s.pathCm)) throw FormatError("the path length must be above 0");
    if (!s.residueMolar && !(s.concMgMl && s.mrw))
        throw FormatError(
            "the concentration (mg/mL with the mean residue weight, or residue "
            "molar) is needed to convert " +
            std::string(CdUnitName(unit)));
    if (s.residueMolar) {
        if (!Positive(s.residueMolar))
            throw FormatError("the residue concentration must be above 0");
        return MreFactor(unit, *s.pathCm, *s.residueMolar);
    }
    if (!Positive(s.concMgMl)) throw FormatError("the concentration must be above 0");
    if (!Positive(s.mrw)) throw FormatError("the mean residue weight must be above 0");
    // c mg/mL of residues weighing w g/mol each is c / w mol/L of residues.
    return MreFactor(unit, *s.pathCm, *s.concMgMl / *s.mrw);
}

void FileStatements::read(std::string_view key, std::string_view value) {
    // The calibration standard's concentration and path (PCDDB "CSA/ACS
    // Standard Concentration", "CSA/ACS Pathlength") are not the sample's.
    if (ContainsNoCase(key, "standard") || ContainsNoCase(key, "calibration") ||
        ContainsToken(key, "CSA") || ContainsToken(key, "ACS"))
        return;
    const auto number = LeadingNumber(value);
    if (ContainsNoCase(key, "path")) {
        if (!number) return;
        const bool mm = ContainsNoCase(key, "mm") || ContainsToken(value, "mm");
        sample.pathCm = mm ? *number / 10 : *number;
    } else if (ContainsNoCase(key, "mean residue weight") || ContainsToken(key, "MRW")) {
        if (number) sample.mrw = *number;
    } else if (ContainsNoCase(key, "concentration")) {
        // 0 is what instruments write when nobody typed a concentration.
        if (!number || *number == 0) return;
        if (ContainsNoCase(key, "mg/ml") || ContainsNoCase(value, "mg/ml"))
            sample.concMgMl = *number;
        else if (ContainsNoCase(key, "residue"))
            sample.residueMolar = *number;
        // A molar concentration of the protein needs its number of residues,
        // which no file states beside it: the user gives the concentration.
    } else if (ContainsNoCase(key, "unit") && !ContainsNoCase(key, "raw") &&
               !ContainsNoCase(key, "wavelength") && !ContainsNoCase(key, "temperature")) {
        if (auto u = RecogniseCdUnit(value)) unit = u;
    }
}

}  // namespace ellipton
