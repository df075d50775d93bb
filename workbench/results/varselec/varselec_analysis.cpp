// The Varselec result analysis and its listing.
#include "workbench/results/varselec/varselec_analysis.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"
#include "workbench/state/text_reader.h"
#include "workbench/state/whole_file.h"

namespace ellipton {

namespace {

// The listing's class labels, aligned on their " = ".
constexpr std::array<const char*, 6> ClassLabels = {
    "", "   Helix = ", "AP sheet = ", "PP sheet = ", "    Turn = ", "   Other = "};

std::string LeftAligned(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What the combinations within the criterion add up to: how many, how often
// each reference protein is in them, and each class's sum and sum of squares.
struct Tally {
    int kept = 0;
    std::array<std::int32_t, 34> present{};
    std::array<double, 6> classSum{};  // classes 1..5
    std::array<double, 6> classSumSq{};
};

void Evaluate(const std::string& line, const VarselecChoices& choices, Tally& tally) {
    const double t = 100 * NumericValue(Chars(line, 42, 46));
    if (!(t >= choices.TotalMin && t <= choices.TotalMax)) return;
    ++tally.kept;
    for (int j = 1; j <= 33; ++j) {
        const std::size_t from = 63 + 3 * (j - 1);
        const double q = NumericValue(Chars(line, from, from + 1));
        if (q >= j && q <= 33) ++tally.present[static_cast<std::size_t>(q)];
    }
    for (int c = 1; c <= 5; ++c) {
        const std::size_t from = 10 + 6 * (c - 1);
        const double f = NumericValue(Chars(line, from, from + 5));
        tally.classSum[static_cast<std::size_t>(c)] += f;
        tally.classSumSq[static_cast<std::size_t>(c)] += f * f;
    }
}

}  // namespace

void ShellSortByCount(int n, std::array<std::int32_t, 34>& counts,
                      std::array<std::string, 34>& lines) {
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = 1; i <= n - gap; ++i) {
            for (int j = i; j >= 1 && counts[j] > counts[j + gap]; j -= gap) {
                std::swap(counts[j], counts[j + gap]);
                std::swap(lines[j], lines[j + gap]);
            }
        }
    }
}

std::optional<std::string> AnalyseVarselec(VarselecChoices& choices, const std::string& programDir,
                                           const std::string& result,
                                           CriterionDialogView& criterion, ListingWindow& window) {
    if (choices.TotalMin == 0) choices.TotalMin = 10;
    if (choices.TotalMax == 0) choices.TotalMax = 110;
    CriterionForm form({choices.TotalMin, choices.TotalMax});
    const std::optional<VarselecCriterion> chosen = criterion.ask(form);
    if (!chosen) return std::nullopt;
    choices.TotalMin = chosen->totalMin;
    choices.TotalMax = chosen->totalMax;

    try {
        // The names of the run's reference set: that of the last Varselec run.
        TextReader sOri(choices.referenceSpectra.empty() ? ReadWholeFile(programDir + "/s.ori")
                                                         : choices.referenceSpectra);
        for (int p = 1; p <= 33; ++p) {
            choices.RefProteinName(p) = sOri.readLine();
            for (int k = 0; k < 83; ++k) sOri.readLine();
        }

        const std::string listingPath = WithoutExtension(result) + ".LST";
        std::ofstream out(listingPath, std::ios::binary | std::ios::trunc);
        if (!out) throw FileNotWritten(listingPath);
        out << result << "\n\n Results for VARSELEC fit program\n";
        out.flush();

        // The combination lines begin at "       1  " and run to the end of the file.
        TextReader in(ReadWholeFile(result));
        std::string current;
        do {
            current = in.readLine();
        } while (current.rfind("       1  ", 0) != 0 && !in.eof());
        Tally tally;
        Evaluate(current, choices, tally);
        while (!in.eof()) Evaluate(in.readLine(), choices, tally);

        out << "\n";
        const int kept = tally.kept;
        double total = 0;
        if (kept > 0) {
            for (int c = 1; c <= 5; ++c) {
                const double sum = tally.classSum[static_cast<std::size_t>(c)];
                const double mean = sum * 100 / kept;
                const double m = sum / kept;
                const double variance =
                    100 * (tally.classSumSq[static_cast<std::size_t>(c)] - kept * m * m) / kept;
                const double spread = std::sqrt(std::max(variance, 0.0));
                total += mean;
                out << ClassLabels[static_cast<std::size_t>(c)] << FormatPattern(mean, "0.00")
                    << " %"
                    << "+- " << FormatPattern(spread, "0.00") << "\n";
            }
        }
        out << "Averaged total content is : " << FormatPattern(total, "000") << "\n";
        out << "Number of points :" << NumberText(kept) << "\n\n";
        out << "========================== Criterion ========================\n";
        out << "Average content must be comprised between "
            << AlignRight(std::to_string(choices.TotalMin), 3) << " and "
            << AlignRight(std::to_string(choices.TotalMax), 3) << "\n";
        out << "======================= Unsorted list =======================\n";

        std::array<std::string, 34> lines;
        std::array<std::int32_t, 34> counts = tally.present;
        for (int p = 1; p <= 33; ++p) {
            lines[p] = "Protein : " + AlignRight(std::to_string(p), 2) + " " +
                       LeftAligned(choices.RefProteinName(p), 37) +
                       (counts[p] > 0 ? "is present " + std::to_string(counts[p]) + " times over " +
                                            NumberText(kept)
                                      : " REMOVED from list");
            out << lines[p] << "\n";
        }
        ShellSortByCount(33, counts, lines);
        out << "\n============== Sorted list by order of removal ==============\n";
        for (int p = 1; p <= 33; ++p) out << lines[p] << "\n";
        out << "=============================================================\n";
        out.close();

        window.closeResultWindow();
        if (kept >= 1) window.showResultWindow(listingPath);
    } catch (const WorkbenchError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace ellipton
