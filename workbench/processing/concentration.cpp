#include "workbench/processing/concentration.h"

#include <array>
#include <cctype>
#include <cmath>

#include "workbench/processing/processing_error.h"
#include "workbench/processing/scan.h"

namespace ellipton {

namespace {

struct Residue {
    char code;
    double mass;        // average residue mass in Da (the amino acid less a water)
    double epsilon205;  // Anthis & Clore's side-chain contribution, M⁻¹ cm⁻¹
    double epsilon214;  // Kuipers & Gruppen's contribution of the amino acid
};

constexpr std::array<Residue, 20> kResidues = {{
    {'A', 71.0788, 0, 32},       {'R', 156.1875, 1350, 102},  {'N', 114.1038, 400, 136},
    {'D', 115.0886, 0, 58},      {'C', 103.1388, 690, 225},   {'Q', 128.1307, 400, 142},
    {'E', 129.1155, 0, 78},      {'G', 57.0519, 0, 21},       {'H', 137.1411, 5200, 5125},
    {'I', 113.1594, 0, 45},      {'L', 113.1594, 0, 45},      {'K', 128.1741, 0, 41},
    {'M', 131.1926, 1830, 980},  {'F', 147.1766, 8600, 5200}, {'P', 97.1167, 0, 2675},
    {'S', 87.0782, 0, 34},       {'T', 101.1051, 0, 41},      {'W', 186.2132, 20400, 29050},
    {'Y', 163.1760, 6080, 5375}, {'V', 99.1326, 0, 43},
}};
constexpr double kWater = 18.01528;
constexpr double kPeptideBond205 = 2780;  // Anthis & Clore
constexpr double kPeptideBond214 = 923;   // Kuipers & Gruppen
constexpr double kFreeProline214 = 30;    // proline at the N terminus, not in a peptide bond
constexpr double kScopesPlain = 31;       // mL mg⁻¹ cm⁻¹
constexpr double kTrp280 = 5500, kTyr280 = 1490, kCystine280 = 125;  // Pace et al.

const Residue* Find(char code) {
    for (const Residue& r : kResidues)
        if (r.code == code) return &r;
    return nullptr;
}

double Positive(std::optional<double> v, const char* what) {
    if (!v) throw ProcessingError(std::string("the ") + what + " is missing");
    if (!(*v > 0 && std::isfinite(*v)))
        throw ProcessingError(std::string("the ") + what + " must be above 0, not " +
                              ShortNumber(*v));
    return *v;
}

const ProteinSequence& NeedSequence(const ConcentrationInput& in, const char* method) {
    if (!in.sequence)
        throw ProcessingError(std::string(method) + " computes ε from the sequence: give it");
    return *in.sequence;
}

double SequenceEpsilon205(const ProteinSequence& s) {
    double e = kPeptideBond205 * (s.length() - 1);
    for (char c : s.residues) e += Find(c)->epsilon205;
    return e;
}

double SequenceEpsilon214(const ProteinSequence& s) {
    double e = kPeptideBond214 * (s.length() - 1);
    for (std::size_t i = 0; i < s.residues.size(); ++i)
        e += (i == 0 && s.residues[i] == 'P') ? kFreeProline214 : Find(s.residues[i])->epsilon214;
    return e;
}

double MolecularWeight(const ConcentrationInput& in) {
    if (in.sequence) return in.sequence->molecularWeight();
    if (in.molecularWeight) return Positive(in.molecularWeight, "molecular weight");
    throw ProcessingError(
        "a molar ε gives mg/mL only with the molecular weight: give the sequence or the molecular "
        "weight");
}

}  // namespace

ProteinSequence ProteinSequence::parse(std::string_view text) {
    ProteinSequence s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c) || std::isdigit(c)) continue;
        const char code = static_cast<char>(std::toupper(c));
        if (!Find(code))
            throw ProcessingError("the sequence holds \"" + std::string(1, text[i]) +
                                  "\" at character " + std::to_string(i + 1) +
                                  ", which is none of the twenty amino acids' letters");
        s.residues += code;
    }
    if (s.residues.size() < 2) throw ProcessingError("the sequence needs at least two residues");
    return s;
}

int ProteinSequence::count(char residue) const {
    int n = 0;
    for (char c : residues) n += c == residue;
    return n;
}

double ProteinSequence::molecularWeight() const {
    double m = kWater;
    for (char c : residues) m += Find(c)->mass;
    return m;
}

double ProteinSequence::meanResidueWeight() const {
    return molecularWeight() / (length() - 1);
}

Concentration ConcentrationFromAbsorbance(const ConcentrationInput& in) {
    const double a = Positive(in.absorbance, "absorbance");
    const double path = Positive(in.pathCm, "path length");
    Concentration c;
    std::optional<double> molar;  // protein molarity, where the method gives one
    std::string epsilon;
    switch (in.method) {
        case ConcentrationMethod::A205Scopes: {
            double e = kScopesPlain;
            if (in.a280) e = 27 + 120 * Positive(in.a280, "A280") / a;
            c.mgPerMl = a / (e * path);
            c.how = "A205 " + ShortNumber(a) + (in.a280 ? ", A280 " + ShortNumber(*in.a280) : "") +
                    ", ε205 " + ShortNumber(e) + " mL/(mg·cm) (Scopes)";
            break;
        }
        case ConcentrationMethod::A205AnthisClore: {
            const double e = SequenceEpsilon205(NeedSequence(in, "Anthis & Clore's A205"));
            molar = a / (e * path);
            c.how = "A205 " + ShortNumber(a) + ", ε205 " + ShortNumber(e) +
                    " M⁻¹cm⁻¹ from the sequence (Anthis & Clore)";
            break;
        }
        case ConcentrationMethod::A214KuipersGruppen: {
            const double e = SequenceEpsilon214(NeedSequence(in, "Kuipers & Gruppen's A214"));
            molar = a / (e * path);
            c.how = "A214 " + ShortNumber(a) + ", ε214 " + ShortNumber(e) +
                    " M⁻¹cm⁻¹ from the sequence (Kuipers & Gruppen)";
            break;
        }
        case ConcentrationMethod::A280Pace: {
            const int trp = in.sequence ? in.sequence->count('W') : in.tryptophans.value_or(0);
            const int tyr = in.sequence ? in.sequence->count('Y') : in.tyrosines.value_or(0);
            if (!in.sequence && !in.tryptophans && !in.tyrosines)
                throw ProcessingError("A280 needs the sequence or the Trp and Tyr counts");
            if (trp < 0 || tyr < 0 || in.cystines < 0)
                throw ProcessingError("the Trp, Tyr and cystine counts cannot be negative");
            const double e = kTrp280 * trp + kTyr280 * tyr + kCystine280 * in.cystines;
            if (e <= 0)
                throw ProcessingError(
                    "without Trp, Tyr or cystine the protein hardly absorbs at 280 nm: use A205 "
                    "or A214");
            molar = a / (e * path);
            c.how = "A280 " + ShortNumber(a) + ", ε280 " + ShortNumber(e) +
                    " M⁻¹cm⁻¹ (Pace: " + std::to_string(trp) + " Trp, " + std::to_string(tyr) +
                    " Tyr, " + std::to_string(in.cystines) + " cystines)";
            break;
        }
        case ConcentrationMethod::GivenMolarCoefficient: {
            const double e = Positive(in.coefficient, "extinction coefficient");
            molar = a / (e * path);
            c.how = "A " + ShortNumber(a) + ", ε " + ShortNumber(e) + " M⁻¹cm⁻¹ (given)";
            break;
        }
        case ConcentrationMethod::GivenMassCoefficient: {
            const double e = Positive(in.coefficient, "extinction coefficient");
            c.mgPerMl = a / (e * path);
            c.how = "A " + ShortNumber(a) + ", ε " + ShortNumber(e) + " mL/(mg·cm) (given)";
            break;
        }
    }
    if (molar) c.mgPerMl = *molar * MolecularWeight(in);  // mol/L × g/mol = g/L = mg/mL
    c.how += ", path " + ShortNumber(path) + " cm";

    if (in.sequence)
        c.residueMolar = c.mgPerMl / in.sequence->meanResidueWeight();
    else if (in.mrw)
        c.residueMolar = c.mgPerMl / Positive(in.mrw, "mean residue weight");
    return c;
}

}  // namespace ellipton
