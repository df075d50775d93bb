// Two-state curves made from known parameters, with reproducible noise.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "workbench/stability/two_state_fit.h"

namespace ellipton::test {

struct TrueCurve {
    TwoStateModel model;
    Transition transition;
    double aN = -20, bN = 0.05, aU = -4, bU = 0.02;  // baselines
    double noise = 0;                                // standard deviation
    unsigned seed = 1;
};

inline std::vector<double> Steps(double first, double last, int count) {
    std::vector<double> x;
    for (int i = 0; i < count; ++i) x.push_back(first + (last - first) * i / (count - 1));
    return x;
}

inline UnfoldingCurve MakeCurve(const TrueCurve& truth, const std::vector<double>& x,
                                std::string label = {}) {
    std::mt19937 random(truth.seed);
    std::normal_distribution<double> noise(0, 1);
    UnfoldingCurve c{std::move(label), x, {}};
    for (double xi : x) {
        const double f = FractionUnfolded(truth.model, truth.transition, xi);
        const double y = (1 - f) * (truth.aN + truth.bN * xi) + f * (truth.aU + truth.bU * xi);
        c.y.push_back(y + (truth.noise > 0 ? truth.noise * noise(random) : 0));
    }
    return c;
}

}  // namespace ellipton::test

#include <cmath>

#include "workbench/spectra/formats/nanometre_grid.h"

namespace ellipton::test {

// A melt of whole spectra: a helical native spectrum (minima at 208 and
// 222 nm) turning into an unfolded one (minimum near 200 nm) by the fraction
// unfolded at each temperature, with noise; labels as the readers give them.
inline std::vector<GridSpectrum> MeltSeries(const TwoStateModel& model, const Transition& t,
                                            const std::vector<double>& temperatures, int firstNm,
                                            int lastNm, double noise, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, 1);
    auto band = [](double nm, double centre, double width) {
        return std::exp(-0.5 * (nm - centre) * (nm - centre) / (width * width));
    };
    std::vector<GridSpectrum> series;
    for (double temp : temperatures) {
        const double f = FractionUnfolded(model, t, temp);
        GridSpectrum s;
        s.label = std::to_string(temp).substr(0, 5) +
                  " \xC2\xB0"
                  "C";
        s.firstNm = firstNm;
        for (int nm = firstNm; nm <= lastNm; ++nm) {
            const double native =
                -30000 * band(nm, 222, 8) - 28000 * band(nm, 208, 6) + 60000 * band(nm, 192, 7);
            const double unfolded = -35000 * band(nm, 199, 6) + 2000 * band(nm, 220, 8);
            // The native signal weakens a little on heating: a sloped baseline.
            const double y = (1 - f) * native * (1 - 0.002 * temp) + f * unfolded;
            s.values.push_back(y + noise * gauss(random));
        }
        series.push_back(std::move(s));
    }
    return series;
}

}  // namespace ellipton::test

#include <sstream>

namespace ellipton::test {

// A series as a Jasco Spectra Manager export writes it: wavelengths
// descending, one column per series point under "Channel 1".
inline std::string JascoSeriesText(const std::vector<GridSpectrum>& series,
                                   const std::vector<double>& temperatures) {
    std::ostringstream t;
    t << "TITLE\tmelt\r\nORIGIN\tJASCO\r\nXUNITS\tNANOMETERS\r\nYUNITS\tCD [mdeg]\r\n"
         "ZUNITS\tTEMPERATURE [C]\r\nXYDATA\r\nChannel 1\r\n";
    for (double temp : temperatures) t << "\t" << temp;
    t << "\r\n";
    const GridSpectrum& first = series.front();
    for (int i = static_cast<int>(first.values.size()) - 1; i >= 0; --i) {
        t << first.firstNm + i;
        for (const GridSpectrum& s : series)
            t << "\t" << s.values[static_cast<std::size_t>(i)] / 3300;
        t << "\r\n";
    }
    return t.str();
}

}  // namespace ellipton::test
