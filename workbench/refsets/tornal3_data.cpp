#include "workbench/refsets/tornal3_data.h"

#include "workbench/refsets/fixed_fields.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

const std::vector<ClassRecipe>& Set5Classes() {
    static const std::vector<ClassRecipe> classes = {
        {"AHel", Quantity::Helix},      {"BSht", Quantity::Sheet}, {"Turn", Quantity::Turn},
        {"PP2 ", Quantity::Unassigned},  // no set here assigns polyproline II
        {"Unrd", Quantity::Other},
    };
    return classes;
}

const std::vector<ClassRecipe>& Set3Classes() {
    static const std::vector<ClassRecipe> classes = {
        {"H(r)", Quantity::HelixRegular},  {"H(d)", Quantity::HelixDistorted},
        {"S(r)", Quantity::StrandRegular}, {"S(d)", Quantity::StrandDistorted},
        {"Trn ", Quantity::Turn},          {"Unrd", Quantity::Other},
    };
    return classes;
}

namespace {

// "260-241 nm" and the like: the CDDATA wavelengths the set did not measure.
std::string UnmeasuredText(const ReferenceSet& set) {
    std::string text;
    auto range = [&](int high, int low) {
        if (high < low) return;
        text += (text.empty() ? "" : ", ") + std::to_string(high) +
                (high == low ? "" : "-" + std::to_string(low)) + " nm";
    };
    range(SetFirstWl, set.firstWl + 1);
    range(set.lastWl - 1, SetLastWl);
    return text.empty() ? "" : "; " + text + " unmeasured (0.00)";
}

}  // namespace

std::string CdDataText(const ReferenceSet& set, std::string_view title, std::string_view setTitle,
                       const std::vector<std::size_t>& chosen) {
    if (!set.Covers(SetWindowHigh, SetWindowLow))
        throw InvalidValue("the spectra must cover " + std::to_string(SetWindowHigh) + " to " +
                           std::to_string(SetWindowLow) + " nm");
    std::string out = " " + std::string(title) + ": delta-epsilon, 260 to 178 nm\n";
    out += " " + std::string(setTitle) + UnmeasuredText(set) + "\n";
    for (std::size_t p : chosen) {
        out += " " + set.proteins[p].code + FixedPoint(1.0, 6, 3) + "\n";
        int onLine = 0;
        for (int wl = SetFirstWl; wl >= SetLastWl; --wl) {
            // Wavelengths the set did not measure lie outside the sets' windows.
            const bool measured = wl <= set.firstWl && wl >= set.lastWl;
            out += FixedPoint(measured ? set.At(p, wl) : 0.0, 6, 2);
            if (++onLine == 15 || wl == SetLastWl) {
                out += "\n";
                onLine = 0;
            }
        }
    }
    return out;
}

std::string SsDataText(const ReferenceSet& set, const std::vector<ClassRecipe>& classes,
                       const std::vector<std::size_t>& chosen) {
    constexpr std::size_t Columns = 6;
    std::string out;
    for (std::size_t p : chosen) {
        const Protein& protein = set.proteins[p];
        out += " " + protein.code + "  " + protein.name + "\n";
        for (std::size_t k = 0; k < Columns; ++k)
            out += FixedPoint(
                k < classes.size() ? WrittenFraction(set.scheme, protein, classes[k]) : 0.0, 8, 3);
        out += "\n";
    }
    return out;
}

}  // namespace ellipton::refsets
