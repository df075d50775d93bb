// How well a method's solution reproduces the measured spectrum: the spectrum
// it rebuilds from its fractions beside the measured one, at the wavelengths
// it fitted, and the normalised deviation that CD users quote with a result.
#pragma once

#include <string_view>
#include <vector>

namespace ellipton {

struct FittedSpectrum {
    std::vector<int> wavelengths;  // nm, in the order the method gives them
    std::vector<double> measured;
    std::vector<double> fitted;

    bool empty() const { return wavelengths.empty(); }
};

// NRMSD = sqrt(sum (measured - fitted)^2 / sum measured^2) (Mao & Wallace,
// Biochemistry 21:4960, 1982). It does not depend on the unit both are in.
// NaN for an empty spectrum or a measured spectrum of zeros.
double Nrmsd(const FittedSpectrum& spectrum);

// The comparison block that the self-consistent programs write to CalcCD.OUT:
// a heading, then "wavelength measured calculated" lines. The last block of
// the file is taken (the program writes one per sample); a line that does not
// hold three numbers ends a block.
FittedSpectrum ReadCalcCdOut(std::string_view text);

// CONTIN.CNT ends with the chosen solution's fit, under this heading, as
// "wavelength sample fitted difference" lines in mean residue ellipticity.
inline constexpr std::string_view ContinFitHeading = " Fit of the chosen solution";
FittedSpectrum ReadContinFit(std::string_view report);

// The same spectrum ascending in wavelength, as a spectrum file holds it.
FittedSpectrum Ascending(FittedSpectrum spectrum);

// The same spectrum brought onto the scale of a spectrum given at whole
// nanometres (values at wavelengths): the programs work in delta-epsilon or in
// scaled forms of it, so the factor that maps their measured values onto the
// given ones at the shared wavelengths (least squares) is applied to both
// curves. Unchanged when they share no wavelength.
FittedSpectrum OnScaleOf(FittedSpectrum spectrum, const std::vector<int>& wavelengths,
                         const std::vector<double>& values);

}  // namespace ellipton
