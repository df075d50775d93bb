// A reference set: proteins of known structure, each with its CD spectrum in
// delta-epsilon and its structure fractions, from which every method that learns
// from proteins builds its data. A set gives its fractions either in the six
// classes of the crystal structures (regular and distorted helix and strand,
// turn, other) or in four (helix, sheet, turn, other); each method forms its own
// classes from them, and a class a set cannot give is named, never invented.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"

namespace ellipton::refsets {

enum class ClassScheme { SixClasses, FourClasses };

// The columns of each scheme, as the fraction tables name them; a protein's
// fractions are held in this order.
enum SixClass { HelixRegular, HelixDistorted, StrandRegular, StrandDistorted, Turn, Other };
enum FourClass { FourHelix, FourSheet, FourTurn, FourOther };
const std::vector<std::string>& ClassColumns(ClassScheme scheme);

// What a method's class is made of.
enum class Quantity {
    Helix,  // all helix: regular + distorted
    Sheet,  // all strand: regular + distorted
    Turn,
    Other,
    TurnAndOther,  // everything that is neither helix nor sheet
    HelixRegular,
    HelixDistorted,
    StrandRegular,
    StrandDistorted,
    Unassigned  // a class no set here assigns (polyproline II, parallel sheet)
};

// One reference protein: its name in the tables, its four-character code in the
// methods' files, delta-epsilon per wavelength (index 0 = the set's longest
// wavelength, falling by 1 nm) and its fractions in the set's class order.
struct Protein {
    std::string name;
    std::string code;
    std::vector<double> deltaEpsilon;
    std::vector<double> fractions;
    std::string kind;  // "soluble", "membrane" or empty, as the table says
};

struct ReferenceSet {
    ClassScheme scheme = ClassScheme::SixClasses;
    int firstWl = 0;  // longest wavelength, nm
    int lastWl = 0;   // shortest wavelength, nm
    std::vector<Protein> proteins;

    // Delta-epsilon of protein p at wl (which must lie in the set's range).
    double At(std::size_t p, int wl) const { return proteins[p].deltaEpsilon[firstWl - wl]; }
    bool Covers(int highWl, int lowWl) const { return firstWl >= highWl && lastWl <= lowWl; }
};

// The fraction of a quantity for a protein of a set in that scheme, or nothing
// when the scheme cannot give it.
std::optional<double> Fraction(ClassScheme scheme, const Protein& p, Quantity q);

// A class of a method: the label its files use and what it is made of.
struct ClassRecipe {
    const char* label;
    Quantity quantity;
};

// The fraction written for a class: the quantity, or 0 where the set cannot
// give it (such a class is named by UnformedClasses).
double WrittenFraction(ClassScheme scheme, const Protein& p, const ClassRecipe& c);

// The labels of the classes the scheme cannot form, in the method's order.
std::vector<std::string> UnformedClasses(ClassScheme scheme,
                                         const std::vector<ClassRecipe>& classes);

// True when every class but the unassigned ones can be formed: a file that would
// hold a split (regular and distorted helix) of a set without one is not made.
bool FormsAll(ClassScheme scheme, const std::vector<ClassRecipe>& classes);

// Four-character codes for the proteins in order: the shipped proteins keep
// their codes (the n-th measurement of a name its n-th code); any other protein
// gets one made from its name, different from every code before it.
std::vector<std::string> ProteinCodes(const std::vector<std::string>& names);

// The set's proteins folded into four classes (a four-class set is returned as it is).
ReferenceSet FoldedToFourClasses(const ReferenceSet& set);

// The proteins of both sets, on the wavelengths they share; both must be in one
// scheme. Codes are given afresh, so that no two are alike.
ReferenceSet Joined(const ReferenceSet& first, const ReferenceSet& second);

}  // namespace ellipton::refsets
