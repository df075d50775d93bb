// tornal2's reference data: the reference spectra (cddata.t2, in the program
// folder) and the structures of the chosen model (ssdata, which the workbench
// copies from ssdata.p2 or ssdata.ks). Both list the same proteins in the same
// order.
//
// cddata.t2:  a title line; protein count, longest and shortest wavelength;
//             per protein a line with its code (first word; the rest names it)
//             and its values in delta-epsilon from the longest wavelength down,
//             in 1 nm steps, any number to a line.
// ssdata:     a title line; protein count and class count; the class labels
//             (one word each); for each class the column of the workbench's
//             summary it counts in (1 helix, 2 beta, 3 turn, 4 PP2, 5 others);
//             per protein a line with its code and its fractions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ellipton::tornal2 {

inline constexpr const char* SpectraFileName = "cddata.t2";
inline constexpr const char* ModelFileName = "ssdata";

// The engine's capacity: the sample and up to 50 reference proteins, spectra of
// up to 83 points, up to 6 structure classes.
inline constexpr int MaxReferences = 50;
inline constexpr int MaxPoints = 83;
inline constexpr int MaxClasses = 6;
inline constexpr int SummaryColumns = 5;

struct ReferenceSpectra {
    std::string file;
    std::string title;
    int longWl = 0;
    int shortWl = 0;
    std::vector<std::string> codes;
    std::vector<std::string> names;           // per protein: the rest of its line, may be empty
    std::vector<std::vector<double>> values;  // [protein][longWl - wavelength]
};

struct StructureModel {
    std::string file;
    std::string title;
    std::vector<std::string> labels;
    std::vector<int> summaryColumns;  // 1..5, per class
    std::vector<std::string> codes;
    std::vector<std::vector<double>> fractions;  // [protein][class]
};

// InputError naming the file and line for anything the program cannot use.
ReferenceSpectra parseReferenceSpectra(const std::string& file, std::string_view text);
StructureModel parseStructureModel(const std::string& file, std::string_view text);

// InputError naming the model file when its proteins are not those of the spectra.
void checkSameProteins(const ReferenceSpectra& spectra, const StructureModel& model);

}  // namespace ellipton::tornal2
