// Protein concentration from absorbance, by the published extinction
// coefficients, and the residue molarity that the unit conversion takes:
//   A205, Scopes (1974): ε205 = 31 mL/(mg·cm), or 27 + 120 × A280/A205 with A280;
//   A205, Anthis & Clore (2013): ε205 from the sequence (2780 M⁻¹cm⁻¹ per peptide
//     bond and the side chains of W, F, Y, H, M, R, C, N, Q);
//   A214, Kuipers & Gruppen (2007): ε214 from the sequence (923 per peptide bond,
//     each residue's own, proline in the chain 2675, at the N terminus 30);
//   A280, Pace et al. (1995): ε280 = 5500 × Trp + 1490 × Tyr + 125 × cystines;
//   or a coefficient the user gives, per mg/mL or molar.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ellipton {

// A protein sequence in one-letter codes (blanks, line ends and digits are
// ignored, lower case read as upper case).
struct ProteinSequence {
    std::string residues;  // the twenty standard letters only

    // Throws a ProcessingError naming the first letter that is not one of the
    // twenty standard amino acids, or an empty sequence.
    static ProteinSequence parse(std::string_view text);
    int length() const { return static_cast<int>(residues.size()); }
    int count(char residue) const;
    // The average molecular weight in Da (residue masses plus one water).
    double molecularWeight() const;
    // The mean residue weight as the ellipticity takes it: M / (N - 1).
    double meanResidueWeight() const;
};

enum class ConcentrationMethod {
    A205Scopes,
    A205AnthisClore,
    A214KuipersGruppen,
    A280Pace,
    GivenMolarCoefficient,  // M⁻¹ cm⁻¹
    GivenMassCoefficient,   // mL mg⁻¹ cm⁻¹ (the absorbance of 1 mg/mL over 1 cm)
};

struct ConcentrationInput {
    ConcentrationMethod method = ConcentrationMethod::A205Scopes;
    double absorbance = 0;  // at the method's wavelength, blank subtracted
    double pathCm = 1;
    std::optional<double> a280;  // Scopes's correction for aromatic residues
    std::optional<ProteinSequence> sequence;
    // Without a sequence: Pace's counts, the molecular weight (Da) and the MRW.
    std::optional<int> tryptophans, tyrosines;
    int cystines = 0;  // disulfide bonds (Pace); the sequence does not tell them
    std::optional<double> molecularWeight;
    std::optional<double> mrw;
    std::optional<double> coefficient;  // the given ε
};

struct Concentration {
    double mgPerMl = 0;
    std::optional<double> residueMolar;  // with the sequence or the MRW
    std::string how;                     // "A205 0.82, ε205 31 mL/(mg·cm) (Scopes), path 0.1 cm"
};

// Throws a ProcessingError naming what the method misses (a sequence, a
// molecular weight, a coefficient) or a value that is not above 0.
Concentration ConcentrationFromAbsorbance(const ConcentrationInput& input);

}  // namespace ellipton
