#include "methods/k2d/k2d_test_support.h"
#include "support/spectra.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "workbench/analysis/programs/program_inputs.h"
#include "workbench/analysis/programs/summary_lines.h"

namespace ellipton::k2dtest {

double meanResidueEllipticity(std::size_t p, int wl) {
    return sp175().At(p, wl) * ellipton::MrePerDeltaEpsilon;
}

std::string workbenchGdDat(int firstWl, int lastWl, const std::function<double(int)>& mre) {
    return K2dInput(testing::NanometreSpectrum("/spectra/sample.ELP", firstWl, lastWl, mre));
}

ProcessResult runK2d(const fs::path& dir, const fs::path& program) {
    int errPipe[2];
    if (pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(errPipe[1], STDERR_FILENO);
        close(errPipe[0]);
        close(errPipe[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    ProcessResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, static_cast<std::size_t>(n));
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

std::array<std::string, 3> summaryPieces(const std::string& result) {
    // " K2D method ", 14 blanks, helix; 3 blanks, beta; 17 blanks, rest.
    const std::string line = K2dSummaryLine(result);
    const auto piece = [&](std::size_t at) {
        return line.size() >= at + 4 ? line.substr(at, 4) : std::string();
    };
    return {piece(26), piece(33), piece(54)};
}

}  // namespace ellipton::k2dtest
