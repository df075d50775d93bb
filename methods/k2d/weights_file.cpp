#include "methods/k2d/weights_file.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "methods/common/text_input.h"

namespace ellipton::k2d {

using methods::NumberStream;

namespace {

// Fixed-point with four decimals: 0.0001 of a fraction and 0.1 deg cm2 dmol-1
// are far below what the data resolve, and the text stays the same on every
// platform.
std::string fixed4(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value == 0 ? 0.0 : value);
    return buffer;
}

void appendRow(std::string& out, const Eigen::RowVectorXd& row, int perLine) {
    for (Eigen::Index i = 0; i < row.size(); ++i) {
        out += (i % perLine == 0 ? "" : " ") + fixed4(row(i));
        if (i % perLine == perLine - 1 || i + 1 == row.size()) out += "\n";
    }
}

// The numbers of the text, comment lines blanked so that line numbers hold.
std::string withoutComments(std::string_view text) {
    std::string out;
    for (std::string_view line : methods::splitLines(text)) {
        if (line.empty() || line.front() != '#') out += line;
        out += "\n";
    }
    return out;
}

double nonNegative(NumberStream& in, const char* what) {
    const double value = in.next(what);
    if (value < 0) in.fail(std::string(what) + " is negative");
    return value;
}

}  // namespace

std::string weightsText(const MapEnsemble& ensemble, std::string_view trainedOn) {
    const KohonenMap& first = ensemble.maps.front();
    std::string out =
        "# K2D weights: Kohonen maps of CD spectra, 200 to 240 nm, mean residue ellipticity / "
        "1000\n"
        "# Trained on " +
        std::string(trainedOn) + ".\n# maps rows cols points classes\n";
    out += std::to_string(ensemble.maps.size()) + " " + std::to_string(first.rows) + " " +
           std::to_string(first.cols) + " " + std::to_string(first.prototypes.cols()) + " " +
           std::to_string(first.labels.cols()) + "\n";
    out += "# reference proteins, median and largest distance of their spectra to their units\n";
    out += std::to_string(ensemble.reference.proteins) + " " + fixed4(ensemble.reference.median) +
           " " + fixed4(ensemble.reference.largest) + "\n";
    for (std::size_t m = 0; m < ensemble.maps.size(); ++m) {
        const KohonenMap& map = ensemble.maps[m];
        out += "# map " + std::to_string(m + 1) +
               ": per unit (row by row) helix beta rest, then its prototype\n";
        for (int u = 0; u < map.units(); ++u) {
            appendRow(out, map.labels.row(u), StructureClasses);
            appendRow(out, map.prototypes.row(u), 10);
        }
    }
    return out;
}

MapEnsemble readWeights(const std::string& file, std::string_view text) {
    const std::string numbers = withoutComments(text);
    NumberStream in(file, numbers);
    const int maps = static_cast<int>(in.nextCount("the number of maps", 1, 1000));
    const int rows = static_cast<int>(in.nextCount("the rows of a map", 1, 100));
    const int cols = static_cast<int>(in.nextCount("the columns of a map", 1, 100));
    in.nextCount("the points of a spectrum (41)", SpectrumPoints, SpectrumPoints);
    in.nextCount("the structure classes (3)", StructureClasses, StructureClasses);

    MapEnsemble ensemble;
    ensemble.reference.proteins =
        static_cast<int>(in.nextCount("the number of reference proteins", 1, 100000));
    ensemble.reference.median = nonNegative(in, "the median reference distance");
    ensemble.reference.largest = nonNegative(in, "the largest reference distance");
    for (int m = 0; m < maps; ++m) {
        KohonenMap map;
        map.rows = rows;
        map.cols = cols;
        map.labels.resize(map.units(), StructureClasses);
        map.prototypes.resize(map.units(), SpectrumPoints);
        for (int u = 0; u < map.units(); ++u) {
            for (int k = 0; k < StructureClasses; ++k) {
                const double fraction = in.next("a unit's structure");
                if (fraction < 0 || fraction > 1.5)
                    in.fail("a structure fraction lies outside 0 to 1");
                map.labels(u, k) = fraction;
            }
            for (int i = 0; i < SpectrumPoints; ++i) map.prototypes(u, i) = in.next("a prototype");
        }
        ensemble.maps.push_back(std::move(map));
    }
    if (!in.atEnd()) in.fail("more numbers than the maps hold");
    return ensemble;
}

}  // namespace ellipton::k2d
