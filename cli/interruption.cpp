#include "cli/interruption.h"

#include <pthread.h>
#include <unistd.h>

#include "workbench/analysis/runner.h"

namespace ellipton::cli {

namespace {

// SIGUSR2 tells the waiting thread that the batch ended without interruption.
sigset_t Watched() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR2}) sigaddset(&set, s);
    return set;
}

}  // namespace

InterruptionCleanup::InterruptionCleanup(std::string runFolders)
    : runFolders_(std::move(runFolders)) {
    const sigset_t watched = Watched();
    pthread_sigmask(SIG_BLOCK, &watched, &previous_);
    waiter_ = std::thread([this, watched] {
        for (;;) {
            int signal = 0;
            if (sigwait(&watched, &signal) != 0) continue;
            if (signal == SIGUSR2) return;
            RemoveRunFoldersOf(runFolders_, static_cast<long>(getpid()));
            // Ends the process as the signal would have: the shell sees 130
            // for Ctrl-C, 143 for SIGTERM.
            std::signal(signal, SIG_DFL);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, signal);
            pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
            raise(signal);
            _exit(128 + signal);
        }
    });
}

InterruptionCleanup::~InterruptionCleanup() {
    pthread_kill(waiter_.native_handle(), SIGUSR2);
    waiter_.join();
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace ellipton::cli
