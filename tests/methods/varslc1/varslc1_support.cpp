#include "varslc1_support.h"
#include "support/spectra.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/fake_ui.h"
#include "workbench/analysis/programs/program_inputs.h"
#include "workbench/mainwindow/file_menu.h"
#include "workbench/results/varselec/varselec_analysis.h"
#include "workbench/state/startup.h"

namespace varslc1test {

using namespace ellipton;

std::vector<double> sourceSpectrum(std::size_t p, int firstWl, int lastWl) {
    std::vector<double> values;
    for (int wl = firstWl; wl <= lastWl; ++wl)
        values.push_back(sources().At(p, wl) * ellipton::MrePerDeltaEpsilon);
    return values;
}

namespace {

Spectrum sampleSpectrum(int firstWl, const std::vector<double>& values) {
    return ellipton::testing::NanometreSpectrum(
        "/spectra/sample.ELP", firstWl, firstWl + static_cast<int>(values.size()) - 1,
        [&](int wl) { return values[static_cast<std::size_t>(wl - firstWl)]; });
}

}  // namespace

void writeWorkbenchInputs(const fs::path& dir, const std::string& sOri, int firstWl,
                          const std::vector<double>& values, const std::vector<int>& chosen,
                          int removed) {
    const Spectrum spectrum = sampleSpectrum(firstWl, values);
    VarselecChoices choices;
    choices.ChosenCount = static_cast<std::int16_t>(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i)
        choices.ChosenProtein(static_cast<int>(i) + 1) = static_cast<std::int16_t>(chosen[i]);
    choices.RemoveCount = static_cast<std::int16_t>(removed);
    // As the dialog computes it: n! / (k! (n - k)!).
    double count = 1;
    for (int i = 1; i <= removed; ++i)
        count = count * (static_cast<double>(chosen.size()) - removed + i) / i;
    choices.CombinationCount = static_cast<std::int32_t>(count + 0.5);
    writeText(dir / "s.dta", VarselecSDta(spectrum, sOri, choices));
    writeText(dir / "n.dta", VarselecNDta(spectrum));
    writeText(dir / "b.dta", VarselecBDta(spectrum));
    writeText(dir / "comctl.dta", VarselecComctl(choices));
}

RunResult runVarslc1(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string program = std::string(ELLIPTON_PROGRAM_DIR) + "/varslc1";
    const fs::path errPath = dir / ".stderr";
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0) _exit(127);
        dup2(err, 2);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errPath);
    fs::remove(errPath);
    return r;
}

namespace {

struct AcceptCriterion : CriterionDialogView {
    int totalMin, totalMax;
    AcceptCriterion(int lo, int hi) : totalMin(lo), totalMax(hi) {}
    std::optional<VarselecCriterion> ask(CriterionForm& d) override {
        d.minimumScrolled(totalMin);
        d.maximumScrolled(totalMax);
        return d.result();
    }
};

struct NoWindow : ListingWindow {
    void closeResultWindow() override {}
    void showResultWindow(const std::string&) override {}
};

}  // namespace

Analysis analyseWithWorkbench(const fs::path& result, const fs::path& sOriDir, int totalMin,
                              int totalMax) {
    VarselecChoices choices;
    AcceptCriterion criterion(totalMin, totalMax);
    NoWindow window;
    AnalyseVarselec(choices, sOriDir.string(), result.string(), criterion, window);
    fs::path listingPath = result;
    listingPath.replace_extension(".LST");
    Analysis a;
    a.listing = readText(listingPath);
    static const char* labels[5] = {"Helix =", "AP sheet =", "PP sheet =", "Turn =", "Other ="};
    std::istringstream lines(a.listing);
    for (std::string line; std::getline(lines, line);) {
        for (int c = 0; c < 5; ++c) {
            const auto at = line.find(labels[c]);
            if (at != std::string::npos && at < 11)
                a.mean[c] =
                    std::strtod(line.c_str() + at + std::string(labels[c]).size(), nullptr) / 100;
        }
        const std::string points = "Number of points :";
        if (line.rfind(points, 0) == 0) a.kept = std::atoi(line.c_str() + points.size());
    }
    return a;
}

}  // namespace varslc1test
