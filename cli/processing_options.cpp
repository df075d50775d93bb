#include "cli/processing_options.h"

#include <cmath>

#include "cli/conversion_options.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton::cli {

const char* const ProcessingOptionsHelp =
    "  --average          average all FILEs (and their repeats) into one spectrum,\n"
    "                     written as one ELP named after the first FILE\n"
    "  --baseline FILE    subtract this baseline (repeatable: baselines are averaged\n"
    "                     first), in the instrument's unit, at matching wavelengths\n"
    "  --zero LO-HI       subtract the mean over LO..HI nm\n"
    "  --smooth N         Savitzky-Golay over N points (odd), order 2\n"
    "  --ht-max V         drop the nanometres where the high voltage exceeds V volts,\n"
    "                     from the low-wavelength end up to the last one above V\n"
    "  --scale F          multiply by F (concentration correction)\n"
    "  They apply in the order baseline, average, zero, smooth, HT cut, scale, then\n"
    "  the unit conversion, to instrument and table files only; each step is logged\n"
    "  ('#' lines, and NAME.log beside each ELP written).\n";

namespace {

double PositiveValue(const std::string& option, const std::string& text) {
    const auto v = ParseNumber(text, DecimalMark::Period);
    if (!v || *v <= 0) throw UsageError(option + " needs a number above 0, not \"" + text + "\"");
    return *v;
}

int WholeNanometre(const std::string& option, const std::string& text, std::string_view part) {
    const auto v = ParseNumber(part, DecimalMark::Period);
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 32767)
        throw UsageError(option + " needs LO-HI in whole nanometres (255-260), not \"" + text +
                         "\"");
    return static_cast<int>(*v);
}

}  // namespace

bool TakeProcessingOption(const std::vector<std::string>& args, std::size_t& i,
                          ProcessingOptions& options) {
    const std::string& a = args[i];
    if (a == "--average") {
        options.average = true;
    } else if (a == "--baseline") {
        options.baselines.push_back(OptionValue(args, i));
    } else if (a == "--zero") {
        const std::string text = OptionValue(args, i);
        const auto dash = text.find('-', 1);
        if (dash == std::string::npos)
            throw UsageError(a + " needs LO-HI in whole nanometres (255-260), not \"" + text +
                             "\"");
        const int lo = WholeNanometre(a, text, std::string_view(text).substr(0, dash));
        const int hi = WholeNanometre(a, text, std::string_view(text).substr(dash + 1));
        if (lo > hi) throw UsageError(a + " " + text + ": LO must not be above HI");
        options.steps.zero = WavelengthRange{lo, hi};
    } else if (a == "--smooth") {
        const std::string text = OptionValue(args, i);
        const auto n = ParseNumber(text, DecimalMark::Period);
        if (!n || *n != std::floor(*n) || *n < 3 || *n > 999 || static_cast<int>(*n) % 2 == 0)
            throw UsageError(a + " needs an odd number of points from 3 on, not \"" + text + "\"");
        options.steps.smoothing = SmoothingSettings{static_cast<int>(*n), 2};
    } else if (a == "--ht-max") {
        options.steps.htLimitVolts = PositiveValue(a, OptionValue(args, i));
    } else if (a == "--scale") {
        options.steps.scale = PositiveValue(a, OptionValue(args, i));
    } else {
        return false;
    }
    return true;
}

}  // namespace ellipton::cli
