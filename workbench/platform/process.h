// Starting a console program and asking whether it still runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ellipton {

using ProcessId = std::int64_t;  // 0: no process was started

// How a process ended.
struct ProcessEnd {
    bool exited = false;  // by exit or a return from main
    int status = 0;       // its exit status, when it exited
    int signal = 0;       // the signal that ended it, otherwise
};

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Starts program with args (no shell) in workingDir; returns at once.
    // Returns 0 when nothing could be started.
    virtual ProcessId start(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingDir) = 0;
    // True while the process is alive; false for 0 or an unknown process.
    virtual bool isRunning(ProcessId pid) = 0;
    // Returns true when the process has ended (at once for 0 or an unknown
    // process), false when the deadline came first; without polling: a batch
    // that waits for nothing else learns of the end the moment it comes.
    virtual bool waitForEnd(ProcessId pid, std::chrono::steady_clock::time_point deadline) = 0;
    // How an ended process ended (once isRunning said false or waitForEnd true).
    virtual ProcessEnd endOf(ProcessId pid) = 0;
    // Ends a process that outlived its time and waits for it.
    virtual void stop(ProcessId pid) = 0;
};

// The native launcher: posix_spawn, polled with a non-blocking wait.
class PosixProcessLauncher : public ProcessLauncher {
  public:
    PosixProcessLauncher() = default;
    // consoleFile: the name, in the working directory, of a file that receives
    // the program's standard output and error (a batch keeps its own output
    // clean and reads a failing program's message from there).
    explicit PosixProcessLauncher(std::string consoleFile) : consoleFile_(std::move(consoleFile)) {}
    ProcessId start(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingDir) override;
    bool isRunning(ProcessId pid) override;
    bool waitForEnd(ProcessId pid, std::chrono::steady_clock::time_point deadline) override;
    ProcessEnd endOf(ProcessId pid) override;
    void stop(ProcessId pid) override;

  private:
    void reaped(ProcessId pid, int waitStatus);
    std::string consoleFile_;
    std::map<ProcessId, ProcessEnd> ends_;  // of the processes reaped, until asked for
};

}  // namespace ellipton
