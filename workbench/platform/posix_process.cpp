// Native process start and poll: spawned without a shell, so no path or
// argument can change what is run; a non-blocking wait answers "still running?".
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include "workbench/platform/process.h"

namespace ellipton {

ProcessId PosixProcessLauncher::start(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& workingDir) {
    std::vector<std::string> argvStore;
    argvStore.reserve(args.size() + 1);
    argvStore.push_back(program);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string console = consoleFile_.empty()
                                    ? std::string()
                                    : (workingDir.empty() ? "." : workingDir) + "/" + consoleFile_;

    // posix_spawn rather than fork: the child never copies this process's
    // address space, which for a batch of many short runs on several threads
    // was much of the command's own processor time.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return 0;
    bool prepared = true;
    if (!workingDir.empty())
        prepared = posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str()) == 0;
    if (prepared && !console.empty())
        prepared = posix_spawn_file_actions_addopen(&actions, 1, console.c_str(),
                                                    O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0 &&
                   posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0;
    // The program starts with no signal blocked and the usual actions for
    // interruption, whatever this process blocks (a batch leaves its signals
    // to one thread that cleans up): Ctrl-C and SIGTERM end it.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    sigset_t none, interruptions;
    sigemptyset(&none);
    sigemptyset(&interruptions);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&interruptions, s);
    prepared =
        prepared && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &interruptions) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    pid_t pid = 0;
    int failed = prepared ? 0 : 1;
    if (prepared)
        failed =
            program.find('/') != std::string::npos
                ? posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ)
                : posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

void PosixProcessLauncher::reaped(ProcessId pid, int waitStatus) {
    ProcessEnd end;
    end.exited = WIFEXITED(waitStatus);
    end.status = end.exited ? WEXITSTATUS(waitStatus) : 0;
    end.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    ends_[pid] = end;
}

bool PosixProcessLauncher::isRunning(ProcessId pid) {
    if (pid <= 0) return false;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid) reaped(pid, status);
    return r == 0;
}

bool PosixProcessLauncher::waitForEnd(ProcessId pid,
                                      std::chrono::steady_clock::time_point deadline) {
    if (pid <= 0) return true;
    // A descriptor that becomes readable when the process ends: the wait
    // returns at the end itself, or at the deadline.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    for (;;) {
        if (!isRunning(pid)) {
            if (fd >= 0) close(fd);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            if (fd >= 0) close(fd);
            return false;
        }
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        } else {
            // No process descriptors (an old kernel): a short sleep between polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

ProcessEnd PosixProcessLauncher::endOf(ProcessId pid) {
    const auto it = ends_.find(pid);
    if (it == ends_.end()) return {};
    const ProcessEnd end = it->second;
    ends_.erase(it);
    return end;
}

void PosixProcessLauncher::stop(ProcessId pid) {
    if (pid <= 0 || !isRunning(pid)) return;
    kill(static_cast<pid_t>(pid), SIGKILL);
    int status = 0;
    pid_t r;
    do {
        r = waitpid(static_cast<pid_t>(pid), &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == pid) reaped(pid, status);
}

}  // namespace ellipton
