// Fit > Reference set: the two tables of "Your own..." are asked for in turn, a
// refused set is named with its file, line and fault and changes nothing, the
// methods a set cannot serve are named, and a kept choice that cannot be read
// any more leaves the soluble set.
#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/reference_set_menu.h"

namespace ellipton {
namespace {

using refsets::SetKind;

struct MenuFixture {
    testing::FakeUi ui;
    refsets::ReferenceSetSession session{ELLIPTON_PROGRAM_DIR};
    ReferenceSetMenu menu{ui, session};
    testing::TempDir dir;

    // Ten proteins measured from 240 to 195 nm: too short for tornal3 and CONTIN.
    std::pair<std::string, std::string> tables(const std::string& lastFraction = "0.3") {
        std::string spectra = "wavelength_nm", fractions = "protein,helix,sheet,turn,other\n";
        for (int p = 0; p < 10; ++p) {
            spectra += ",P" + std::to_string(p);
            fractions += "P" + std::to_string(p) + ",0.4,0.2,0.1," + lastFraction + "\n";
        }
        spectra += "\n";
        for (int wl = 240; wl >= 195; --wl)
            spectra += std::to_string(wl) + ",1,1,1,1,1,1,1,1,1,1\n";
        return {dir.write("spectra.csv", spectra), dir.write("fractions.csv", fractions)};
    }
};

TEST(ReferenceSetMenu, YourOwnAsksForTheSpectraThenTheFractions) {
    MenuFixture f;
    const auto [spectra, fractions] = f.tables();
    f.ui.openPaths = {spectra, fractions};
    EXPECT_TRUE(f.menu.choose(SetKind::Own));
    ASSERT_EQ(f.ui.openRequests.size(), 2u);
    EXPECT_EQ(f.ui.openRequests[0].title, "Reference set: the proteins' spectra");
    EXPECT_EQ(f.ui.openRequests[1].title, "Reference set: the proteins' structure fractions");
    EXPECT_EQ(f.menu.choice(), (refsets::SetChoice{SetKind::Own, spectra, fractions}));
    EXPECT_EQ(f.menu.statusText(), "Reference set: Your own, 10 proteins");
    // Taken, with the methods it cannot serve named.
    ASSERT_EQ(f.ui.messages.size(), 1u);
    const std::string& told = f.ui.messages[0].text;
    EXPECT_NE(
        told.find(
            "These methods cannot use it:\ntornal3 needs reference spectra from 240 to 185 nm"),
        std::string::npos)
        << told;
    EXPECT_NE(told.find("\nCONTIN needs"), std::string::npos) << told;
    EXPECT_NE(told.find("\nVarselec needs 33 different reference proteins; the set has 10"),
              std::string::npos);
}

TEST(ReferenceSetMenu, ACancelledChooserChangesNothing) {
    MenuFixture f;
    const auto [spectra, fractions] = f.tables();
    f.ui.openPaths = {spectra, ""};
    EXPECT_FALSE(f.menu.choose(SetKind::Own));
    EXPECT_EQ(f.menu.checked(), SetKind::Soluble);
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(ReferenceSetMenu, ARefusedSetIsNamedAndTheChoiceStays) {
    MenuFixture f;
    EXPECT_TRUE(f.menu.choose(SetKind::SolubleAndMembrane));
    const auto [spectra, fractions] = f.tables("0.5");
    f.ui.openPaths = {spectra, fractions};
    EXPECT_FALSE(f.menu.choose(SetKind::Own));
    EXPECT_EQ(f.menu.checked(), SetKind::SolubleAndMembrane);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "The reference set cannot be used: " + fractions +
                                         ", line 2: the fractions of \"P0\" add up to 1.2, not 1 "
                                         "within 0.05");
    EXPECT_EQ(f.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.menu.statusText(), "Reference set: Soluble + membrane, 106 proteins");
}

TEST(ReferenceSetMenu, AKeptSetThatCannotBeReadLeavesTheSolubleSet) {
    MenuFixture f;
    f.menu.restore({SetKind::Own, f.dir.str() + "/gone.csv", f.dir.str() + "/f.csv"});
    EXPECT_EQ(f.menu.checked(), SetKind::Soluble);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_NE(f.ui.messages[0].text.find("the soluble set is."), std::string::npos);
    EXPECT_NE(f.ui.messages[0].text.find("gone.csv does not exist"), std::string::npos)
        << f.ui.messages[0].text;
    f.menu.restore({SetKind::SolubleAndMembrane, {}, {}});
    EXPECT_EQ(f.menu.checked(), SetKind::SolubleAndMembrane);
}

}  // namespace
}  // namespace ellipton
