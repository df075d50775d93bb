// A batch interrupted by Ctrl-C, SIGTERM or SIGHUP removes the run folders it
// made before it ends with the signal, so nothing of it stays in the temporary
// folder (or in memory, under /dev/shm). While the guard lives, those signals
// are blocked in every thread and taken by one thread of its own, which can
// remove folders safely (no signal handler could).
#pragma once

#include <csignal>
#include <string>
#include <thread>

namespace ellipton::cli {

class InterruptionCleanup {
  public:
    // runFolders: where the batch makes its run folders ("" for the default).
    explicit InterruptionCleanup(std::string runFolders);
    ~InterruptionCleanup();
    InterruptionCleanup(const InterruptionCleanup&) = delete;
    InterruptionCleanup& operator=(const InterruptionCleanup&) = delete;

  private:
    std::string runFolders_;
    sigset_t previous_;
    std::thread waiter_;
};

}  // namespace ellipton::cli
