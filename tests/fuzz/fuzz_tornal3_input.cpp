// Feeds arbitrary bytes to tornal3_mod as its INPUT, in a folder that holds
// the shipped reference sets 3 and 5 (the other six are not installed). A run
// ends in one of its statuses: 0 to 2 with their outputs, 3 (a file it cannot
// read) with none at all and its reason on stderr. Findings: any other crash,
// a report of libf2c's own (the program asks its run time for every failure's
// status, so none may reach sig_die), a run over 2 s, an output left by a
// status-3 run (or a half-written ".part" by any run), and inf or NaN as a
// number in an output file.
//
// This target defines its own sig_die (the one in libf2c.a is then not
// linked): it counts the report and traps.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "tornal3/fio.h"
#include "tornal3/program.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
    long runs = 0;
    long byStatus[4] = {0, 0, 0, 0};
    long libf2cReports = 0;
    double slowest = 0.0;
} figures;

fs::path workFolder;

// At exit: the figures of the session, and the work folder goes.
void finish() {
    std::fprintf(stderr,
                 "tornal3 INPUT fuzzing: %ld runs; status 0: %ld, 1: %ld, 2: %ld, 3: %ld; libf2c "
                 "reports: %ld; slowest run %.3f s of processor time; non-finite numbers in "
                 "outputs: 0\n",
                 figures.runs, figures.byStatus[0], figures.byStatus[1], figures.byStatus[2],
                 figures.byStatus[3], figures.libf2cReports, figures.slowest);
    std::error_code error;
    fs::remove_all(workFolder, error);
}

// A folder of its own, with the reference sets shipped in data/.
bool prepareFolder() {
    char pattern[] = "/tmp/fuzz_tornal3_XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    workFolder = pattern;
    const fs::path data = fs::path(ELLIPTON_SOURCE_DIR) / "data";
    for (const char* file : {"CDDATA.ORI", "SSDATA.ORI", "CDDATA.37", "SSDATA.37"})
        fs::copy_file(data / file, workFolder / file);
    fs::current_path(workFolder);
    std::atexit(finish);
    return true;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const OutputFiles[] = {"TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc",
                                   "RESULT.TSV"};

// The output files (or their temporary ".part" names) a run left.
bool anyOutputLeft(bool partsOnly) {
    for (const char* name : OutputFiles)
        if ((!partsOnly && fs::exists(name)) || fs::exists(std::string(name) + ".part")) {
            std::fprintf(stderr, "left behind: %s\n", name);
            return true;
        }
    return false;
}

// True when a line of an output file shows inf or NaN as a number. Titles
// are echoed from INPUT as they stand, so a line that INPUT holds (after the
// " SAMPLE:  " of protein.ssc and the blanks that pad it) does not count.
bool nonFiniteNumberWritten(const std::string& input) {
    static const std::regex nonFinite(R"(\b(inf|infinity|nan)\b)", std::regex::icase);
    for (const char* name : OutputFiles) {
        std::istringstream text(contents(name));
        for (std::string line; std::getline(text, line);) {
            if (!std::regex_search(line, nonFinite)) continue;
            std::string echoed = line.rfind(" SAMPLE:  ", 0) == 0 ? line.substr(10) : line;
            while (!echoed.empty() && echoed.back() == ' ') echoed.pop_back();
            if (input.find(echoed) != std::string::npos) continue;
            std::fprintf(stderr, "%s: %s\n", name, line.c_str());
            return true;
        }
    }
    return false;
}

void closeUnits() {
    for (int unit : {1, 2, 5, 6, 8, 9, 10, 11}) tornal3::fio::close(unit);
}

}  // namespace

extern "C" void sig_die(const char* text, int /*kill*/) {
    ++figures.libf2cReports;
    std::fprintf(stderr, "libf2c reported: %s\n", text);
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = prepareFolder();
    (void)prepared;
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out("INPUT", std::ios::binary | std::ios::trunc);
        out << input;
    }
    // A file that receives no line keeps its contents: start each run without them.
    for (const char* name : OutputFiles) fs::remove(name);

    // Processor time: the machine may be shared, and a hang shows in it as well.
    const std::clock_t start = std::clock();
    const auto end = tornal3::runTornal3();
    ++figures.byStatus[static_cast<int>(end)];
    closeUnits();
    if (anyOutputLeft(end != tornal3::RunEnd::Unreadable)) __builtin_trap();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    ++figures.runs;
    if (seconds > figures.slowest) figures.slowest = seconds;
    // The start banner goes to unit 6 before it is opened; after the first
    // run closed it, libf2c writes the banner to fort.6.
    fs::remove("fort.6");

    if (seconds > 2.0) {
        std::fprintf(stderr, "run of %.3f s\n", seconds);
        __builtin_trap();
    }
    if (nonFiniteNumberWritten(input)) __builtin_trap();
    return 0;
}
