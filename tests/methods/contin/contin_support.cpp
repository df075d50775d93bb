#include "contin_support.h"
#include "support/spectra.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "workbench/analysis/programs/program_inputs.h"

namespace ellipton::contin::test {

refsets::ReferenceSet without(const refsets::ReferenceSet& ref, const std::string& name) {
    refsets::ReferenceSet kept = ref;
    std::erase_if(kept.proteins, [&](const refsets::Protein& p) { return p.name == name; });
    return kept;
}

Spectrum spectrumWith(int first, int last, const std::function<double(int)>& mre) {
    return ellipton::testing::NanometreSpectrum("/data/SAMPLE.ELP", first, last, mre);
}

std::string continInput(int first, int last, const std::function<double(int)>& mre) {
    return ContinInput(spectrumWith(first, last, mre));
}

Spectrum spectrumOf(const refsets::ReferenceSet& ref, std::size_t p) {
    return spectrumWith(178, 240,
                        [&](int wl) { return ref.At(p, wl) * ellipton::MrePerDeltaEpsilon; });
}

std::string continInputOf(const refsets::ReferenceSet& ref, std::size_t p) {
    return ContinInput(spectrumOf(ref, p));
}

fs::path builtProgram() {
    return fs::path(ELLIPTON_PROGRAM_DIR) / "CONTIN";
}

ProcessResult runIn(const fs::path& dir, const fs::path& program,
                    const std::vector<std::string>& args) {
    const fs::path errFile = dir.parent_path() / (dir.filename().string() + ".stderr");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (err < 0 || in < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ProcessResult r;
    r.exited = WIFEXITED(wstatus);
    r.status = r.exited ? WEXITSTATUS(wstatus) : -1;
    r.err = readText(errFile);
    fs::remove(errFile);
    return r;
}

}  // namespace ellipton::contin::test
