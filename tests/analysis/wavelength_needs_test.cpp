// Which spectra hold the wavelengths a method needs: every nanometre of its
// range, no gap, no value that is not a number.
#include "workbench/analysis/wavelength_needs.h"

#include <gtest/gtest.h>

#include <limits>

namespace ellipton {
namespace {

NanometreGrid Grid(int first, int last, int skip = 0) {
    NanometreGrid g;
    for (int nm = first; nm <= last; ++nm)
        if (nm != skip) {
            g.wavelengths.push_back(nm);
            g.values.push_back(-1000);
        }
    return g;
}

TEST(WavelengthNeeds, ASpectrumMustHoldEveryNanometreOfTheMethodsRange) {
    NanometreGrid nan = Grid(178, 260);
    nan.values[40] = std::numeric_limits<double>::quiet_NaN();  // 218 nm
    const struct {
        const char* what;
        NanometreGrid grid;
        const char* method;
        const char* missing;  // nullptr: it can be analysed
    } cases[] = {
        {"whole", Grid(178, 260), "tornal3", nullptr},
        {"exactly the range", Grid(200, 240), "k2d", nullptr},
        {"empty", {}, "contin", "the spectrum does not reach 190 nm (contin needs 190 to 240 nm)"},
        {"one point", Grid(222, 222), "lsq",
         "the spectrum does not reach 208 nm (lsq needs 208 to 230 nm)"},
        {"lsq on 200 to 230 nm", Grid(200, 230), "lsq", nullptr},
        {"short end", Grid(205, 240), "k2d",
         "the spectrum does not reach 200 nm (K2D needs 200 to 240 nm)"},
        {"long end", Grid(190, 239), "tornal2",
         "the spectrum does not reach 240 nm (tornal2 needs 190 to 240 nm)"},
        {"gap", Grid(178, 260, 215), "varselec",
         "the spectrum has no value at 215 nm (varselec needs every nanometre from 190 to 240 nm)"},
        {"not a number", nan, "tornal3",
         "the spectrum has no value at 218 nm (tornal3 needs every nanometre from 190 to 240 nm)"},
        {"222 alone for helix222", Grid(222, 222), "helix222", nullptr},
        {"a method without needs", Grid(222, 222), "unknown", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto missing = MissingWavelengths(c.grid, c.method);
        if (c.missing)
            EXPECT_EQ(missing.value_or("(none)"), c.missing);
        else
            EXPECT_FALSE(missing) << *missing;
    }
}

}  // namespace
}  // namespace ellipton
