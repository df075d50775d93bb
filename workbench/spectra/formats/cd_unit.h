// The units CD files give their signal in, the sample values that turn the
// absolute ones into mean residue ellipticity (deg.cm2/dmol), and the
// conversion itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ellipton {

enum class CdUnit { MeanResidueEllipticity, DeltaEpsilon, Millidegrees, Degrees, DeltaA };

// Mean residue ellipticity (deg cm2 dmol-1) of a delta epsilon of 1 M-1 cm-1.
inline constexpr double MrePerDeltaEpsilon = 3300;

// The unit a text names ("CD [mdeg]", "CD/mdeg", "Delta epsilon (M-1 cm-1)",
// "Mean residue ellipticity", "deg cm2 dmol-1", "ΔA", ...); nothing when it
// names none of them.
std::optional<CdUnit> RecogniseCdUnit(std::string_view text);

// The command-line spelling: mre, delta-epsilon, mdeg, deg, delta-a.
std::optional<CdUnit> CdUnitFromOption(std::string_view option);
std::string_view CdUnitOption(CdUnit unit);

// How the unit is named to the user ("millidegrees", "ΔA (absorbance difference)").
std::string_view CdUnitName(CdUnit unit);

// Millidegrees, degrees and ΔA measure the sample as a whole: they need the path
// length and the residue concentration.
bool NeedsSampleValues(CdUnit unit);

// What a file or the user says about the sample. Every value is optional; the
// concentration comes either as mg/mL with the mean residue weight (Da) or as
// the molar concentration of residues.
struct SampleValues {
    std::optional<double> pathCm;
    std::optional<double> concMgMl;
    std::optional<double> mrw;
    std::optional<double> residueMolar;

    // The residue concentration in mol/L, from either form.
    std::optional<double> residueConcentration() const;
    bool hasConcentration() const { return residueConcentration().has_value(); }
    // The values set in other replace these; a residue molar concentration set
    // there replaces the mg/mL form here and the other way round.
    void overrideWith(const SampleValues& other);
};

// The factor that takes a value in unit to mean residue ellipticity:
//   MRE = θ(mdeg) × MRW / (10 × l(cm) × c(mg/mL)) = θ(mdeg) / (10 × l × [residues])
//   MRE = θ(deg) × 100 / (l × [residues]),  MRE = ΔA × 3300 / (l × [residues]),
//   MRE = Δε × 3300.
// A FormatError names what is missing or not positive.
double MreFactor(CdUnit unit, const SampleValues& sample);

// The same factor for a path l (cm) and a residue molar concentration m, as
// given: the caller has checked them (the one place the formulas are written).
double MreFactor(CdUnit unit, double pathCm, double residueMolar);

// What a header line or comment of a file says, read from its key and value:
// the unit of the signal, the path length (cm or mm), the concentration (mg/mL,
// or residue molar when the key says residues), the mean residue weight.
struct FileStatements {
    std::optional<CdUnit> unit;
    SampleValues sample;
    // Reads one "key: value" statement; keys that say nothing of these are left.
    void read(std::string_view key, std::string_view value);
};

}  // namespace ellipton
