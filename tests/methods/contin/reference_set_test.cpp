// CONTIN.REF: the generator's text read back by the program equals the sources,
// and a damaged file is refused with the file and line named.
#include <gtest/gtest.h>

#include "contin_support.h"
#include "methods/common/input_error.h"
#include "methods/contin/reference_set.h"
#include "workbench/refsets/contin_data.h"

namespace ellipton::contin {
namespace {

TEST(ReferenceSet, ReadsBackTheSourcesThroughTheGenerator) {
    const auto& src = test::sp175();
    const ReferenceSet set =
        parseReferenceSet("CONTIN.REF", refsets::ContinReferenceText(src, refsets::SolubleSource));
    EXPECT_EQ(set.highWl, 240);
    EXPECT_EQ(set.lowWl, 190);
    ASSERT_EQ(set.proteins.size(), 50u);
    ASSERT_EQ(set.deltaEpsilon.rows(), 51);
    for (std::size_t p = 0; p < src.proteins.size(); ++p) {
        const auto& f = src.proteins[p].fractions;
        const ReferenceProtein& got = set.proteins[p];
        SCOPED_TRACE(src.proteins[p].name);
        EXPECT_EQ(got.code, src.proteins[p].code);
        EXPECT_EQ(got.name, src.proteins[p].name);
        EXPECT_NEAR(got.fractions[Helix], f[refsets::HelixRegular] + f[refsets::HelixDistorted],
                    1e-12);
        EXPECT_NEAR(got.fractions[Sheet], f[refsets::StrandRegular] + f[refsets::StrandDistorted],
                    1e-12);
        EXPECT_NEAR(got.fractions[Remainder], f[refsets::Turn] + f[refsets::Other], 1e-12);
        for (int wl = 240; wl >= 190; --wl)
            EXPECT_EQ(set.deltaEpsilon(240 - wl, static_cast<Eigen::Index>(p)), src.At(p, wl))
                << wl;
    }
}

TEST(ReferenceSet, ShippedCopyIsWhatTheProgramReads) {
    const std::string text = test::readText(std::string(ELLIPTON_SOURCE_DIR) + "/data/CONTIN.REF");
    const ReferenceSet set = parseReferenceSet("CONTIN.REF", text);
    EXPECT_EQ(set.proteins.size(), 50u);
    EXPECT_EQ(set.proteins[0].name, "Aldolase");
}

TEST(ReferenceSet, FaultsNameTheFileAndLine) {
    const std::string header = "title\n2 240 236\n";
    const std::string a = "AAAA 0.5 0.2 0.3  Protein A\n1 2 3 4 5\n";
    const std::string b = "BBBB 0.1 0.6 0.3  Protein B\n5 4\n3 2 1\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "CONTIN.REF: ends before its title"},
        {"no count line", "title\n", "CONTIN.REF: ends before its count line"},
        {"one protein", "title\n1 240 236\n" + a,
         "CONTIN.REF: line 2: the number of proteins must be a whole number from 2 to 500"},
        {"reversed wavelengths", "title\n2 236 240\n" + a + b,
         "CONTIN.REF: line 2: the wavelengths must run down from the highest to the lowest"},
        {"missing protein", header + a, "CONTIN.REF: ends before the record of protein 2"},
        {"short record", header + "AAAA 0.5 0.2\n1 2 3 4 5\n" + b,
         "CONTIN.REF: line 3: the record of protein 1 must start with its code, helix, sheet and "
         "remainder fractions"},
        {"fraction above 1", header + "AAAA 1.5 0.2 0.3 A\n1 2 3 4 5\n" + b,
         "CONTIN.REF: line 3: a fraction must lie between 0 and 1"},
        {"short spectrum", header + "AAAA 0.5 0.2 0.3 A\n1 2 3 4\n" + b,
         "CONTIN.REF: line 5: \"BBBB\" is not a number (a spectrum value)"},
        {"long spectrum", header + "AAAA 0.5 0.2 0.3 A\n1 2 3 4 5 6\n" + b,
         "CONTIN.REF: line 4: the spectrum of protein 1 has more than 5 values"},
        {"extra protein", header + a + b + "CCCC 0.1 0.1 0.8 C\n",
         "CONTIN.REF: line 8: holds more than the 2 proteins of its count line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseReferenceSet("CONTIN.REF", c.text);
            ADD_FAILURE() << "accepted";
        } catch (const methods::InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const ReferenceSet ok = parseReferenceSet("CONTIN.REF", header + a + "\n" + b);
    EXPECT_EQ(ok.proteins[1].name, "Protein B");
    EXPECT_EQ(ok.deltaEpsilon(4, 1), 1);
}

}  // namespace
}  // namespace ellipton::contin
