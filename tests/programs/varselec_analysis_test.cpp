// The Varselec result analysis: the criterion, the means and spreads, the use of
// each protein, and the listing.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "support/scripted_dialog.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/results/varselec/varselec_analysis.h"
#include "workbench/state/startup.h"

namespace ellipton {
namespace {

using testing::TempDir;

struct Combination {
    double fractions[5];
    double total;
    std::vector<int> proteins;
};

// A result line at the character positions the analysis reads.
std::string CombinationLine(int number, const Combination& c) {
    std::string line(63 + 3 * 33, ' ');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%8d", number);
    line.replace(0, 8, buf);
    for (int k = 0; k < 5; ++k) {
        std::snprintf(buf, sizeof buf, "%6.3f", c.fractions[k]);
        line.replace(9 + 6 * k, 6, buf);
    }
    std::snprintf(buf, sizeof buf, "%5.3f", c.total);
    line.replace(41, 5, buf);
    for (std::size_t j = 0; j < c.proteins.size(); ++j) {
        std::snprintf(buf, sizeof buf, "%2d", c.proteins[j]);
        line.replace(62 + 3 * j, 2, buf);
    }
    return line;
}

using CriterionScript = testing::ScriptedDialog<CriterionForm>;

struct Window : ListingWindow {
    int closed = 0;
    std::vector<std::string> shown;
    void closeResultWindow() override { ++closed; }
    void showResultWindow(const std::string& path) override { shown.push_back(path); }
};

struct Analysis {
    TempDir dir;
    VarselecChoices choices;
    CriterionScript criterion;
    Window window;
    std::string result;
    std::optional<std::string> failure;

    explicit Analysis(const std::vector<Combination>& combinations, const std::string& tail = "") {
        std::string sOri;
        for (int p = 1; p <= 33; ++p) {
            sOri += "Reference protein " + std::to_string(p) + "\r\n";
            for (int k = 0; k < 83; ++k) sOri += "0.0\r\n";
        }
        dir.write("s.ori", sOri);
        std::string text = "VARSELEC output\r\nheader\r\n";
        for (std::size_t i = 0; i < combinations.size(); ++i)
            text += CombinationLine(static_cast<int>(i) + 1, combinations[i]) + "\r\n";
        result = dir.write("LYSO.OUT", text + tail);
    }
    std::string run() {
        failure = AnalyseVarselec(choices, dir.str(), result, criterion, window);
        return testing::ReadFile(dir.str() + "/LYSO.LST");
    }
};

std::vector<int> AllBut(int removed) {
    std::vector<int> v;
    for (int p = 1; p <= 33; ++p)
        if (p != removed) v.push_back(p);
    return v;
}

TEST(AnalyseVarselec, CriterionMeansSpreadsAndCounts) {
    Analysis a(
        {
            {{0.40, 0.10, 0.05, 0.20, 0.25}, 1.000, AllBut(1)},
            {{0.44, 0.10, 0.05, 0.20, 0.21}, 0.999, AllBut(2)},
            {{0.10, 0.10, 0.10, 0.10, 0.10}, 1.104, AllBut(3)},  // above 110 %
            {{0.10, 0.10, 0.10, 0.10, 0.10}, 1.100, AllBut(4)},  // 100 x 1.1 is just above 110
            {{0.30, 0.30, 0.30, 0.30, 0.30}, 0.050, AllBut(5)},  // below 10 %
        },
        "trailing text\r\n");
    const std::string listing = a.run();
    EXPECT_EQ(a.criterion.shown, 1);
    EXPECT_EQ(a.choices.TotalMin, 10);
    EXPECT_EQ(a.choices.TotalMax, 110);
    EXPECT_NE(listing.find(a.result + "\n\n Results for VARSELEC fit program\n\n"),
              std::string::npos);
    EXPECT_NE(listing.find("   Helix = 42.00 %+- 0.20\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("AP sheet = 10.00 %+- 0.00\n"), std::string::npos);
    EXPECT_NE(listing.find("   Other = 23.00 %+- 0.20\n"), std::string::npos);
    EXPECT_NE(listing.find("Averaged total content is : 100\nNumber of points : 2\n\n"),
              std::string::npos);
    EXPECT_NE(listing.find("Average content must be comprised between  10 and 110\n"),
              std::string::npos);
    const std::string name3 = "Reference protein 3" + std::string(37 - 19, ' ');
    EXPECT_NE(listing.find("Protein :  3 " + name3 + "is present 2 times over  2\n"),
              std::string::npos);
    EXPECT_NE(listing.find("Protein :  1 Reference protein 1" + std::string(18, ' ') +
                           "is present 1 times over  2\n"),
              std::string::npos);
    // The sorted list starts with the proteins used least.
    const auto sorted = listing.find("Sorted list by order of removal");
    const auto first = listing.find("Protein : ", sorted);
    EXPECT_EQ(listing.substr(first, 12), "Protein :  1");
    EXPECT_EQ(a.window.closed, 1);
    EXPECT_EQ(a.window.shown, std::vector<std::string>{a.dir.str() + "/LYSO.LST"});
}

TEST(AnalyseVarselec, TotalsAtTheBoundsCount) {
    Analysis a({{{0.1, 0, 0, 0, 0}, 0.100, {1}},
                {{0.1, 0, 0, 0, 0}, 0.999, {1}},
                {{0.1, 0, 0, 0, 0}, 1.000, {1}},
                {{0.1, 0, 0, 0, 0}, 0.099, {1}}});
    const std::string listing = a.run();
    EXPECT_NE(listing.find("Number of points : 3\n"), std::string::npos);
    EXPECT_NE(listing.find("is present 3 times over  3"), std::string::npos);
    EXPECT_NE(listing.find("Protein :  2 Reference protein 2" + std::string(18, ' ') +
                           " REMOVED from list"),
              std::string::npos);
}

TEST(AnalyseVarselec, SingleCombinationIsAnalysed) {
    Analysis a({{{0.5, 0.1, 0.1, 0.1, 0.2}, 1.0, AllBut(7)}});
    const std::string listing = a.run();
    EXPECT_NE(listing.find("   Helix = 50.00 %+- 0.00\n"), std::string::npos) << listing;
    EXPECT_EQ(a.window.shown.size(), 1u);
}

TEST(AnalyseVarselec, NothingRetainedWritesTheListingAndShowsNothing) {
    Analysis a({{{0.5, 0.1, 0.1, 0.1, 0.2}, 2.0, AllBut(7)}});
    const std::string listing = a.run();
    EXPECT_EQ(listing.find("Helix ="), std::string::npos);
    EXPECT_NE(listing.find("Averaged total content is : 000\nNumber of points : 0\n"),
              std::string::npos);
    EXPECT_NE(listing.find("Protein : 33 Reference protein 33" + std::string(17, ' ') +
                           " REMOVED from list"),
              std::string::npos);
    EXPECT_TRUE(a.window.shown.empty());
}

TEST(AnalyseVarselec, CancelReadsAndWritesNothing) {
    Analysis a({{{0.5, 0.1, 0.1, 0.1, 0.2}, 1.0, AllBut(7)}});
    a.criterion.ok = false;
    EXPECT_EQ(a.run(), "");
    EXPECT_EQ(a.window.closed, 0);
}

TEST(AnalyseVarselec, MissingFilesEndTheAnalysisWithTheirCause) {
    Analysis a({{{0.5, 0.1, 0.1, 0.1, 0.2}, 1.0, AllBut(7)}});
    std::remove((a.dir.str() + "/s.ori").c_str());
    EXPECT_EQ(a.run(), "");
    EXPECT_TRUE(a.window.shown.empty());
    EXPECT_EQ(a.failure, "the file " + a.dir.str() + "/s.ori does not exist or cannot be read");
    Analysis b({{{0.5, 0.1, 0.1, 0.1, 0.2}, 1.0, AllBut(7)}});
    std::remove(b.result.c_str());
    const std::string listing = b.run();
    EXPECT_EQ(listing, b.result + "\n\n Results for VARSELEC fit program\n");
    EXPECT_TRUE(b.window.shown.empty());
    EXPECT_EQ(b.failure, "the file " + b.result + " does not exist or cannot be read");
    // A completed analysis and a cancelled one have nothing to report.
    Analysis c({{{0.5, 0.1, 0.1, 0.1, 0.2}, 1.0, AllBut(7)}});
    c.run();
    EXPECT_EQ(c.failure, std::nullopt);
    c.criterion.ok = false;
    c.run();
    EXPECT_EQ(c.failure, std::nullopt);
}

TEST(ShellSortByCount, GapsAndStability) {
    std::array<std::int32_t, 34> counts{};
    std::array<std::string, 34> lines;
    const int given[] = {3, 0, 3, 1};
    for (int i = 1; i <= 4; ++i) {
        counts[i] = given[i - 1];
        lines[i] = "entry " + std::to_string(i);
    }
    ShellSortByCount(4, counts, lines);
    EXPECT_EQ((std::vector<std::string>{lines[1], lines[2], lines[3], lines[4]}),
              (std::vector<std::string>{"entry 2", "entry 4", "entry 1", "entry 3"}));
    EXPECT_EQ((std::vector<int>{counts[1], counts[2], counts[3], counts[4]}),
              (std::vector<int>{0, 1, 3, 3}));
}

}  // namespace
}  // namespace ellipton
