// Child processes for tests: run a program with a display, a working folder and a time limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What to start and where.
struct ProcessOptions {
    std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no slash
    std::string display;            // DISPLAY for the child; empty leaves it unset
    std::string workDir;            // empty keeps the test's own
    std::vector<std::pair<std::string, std::string>> env;  // extra variables
    std::vector<std::string> unset;  // variables of the test's environment the child goes without
    // A sanitizer build of ours that draws with GL: the software GL driver is kept loaded to the
    // exit, so the leak checker still sees the driver's own globals holding its allocations.
    bool drawsWithGl = false;
};

// How a child ended.
struct ProcessResult {
    bool started = false;   // false when it could not be started at all
    bool timedOut = false;  // killed after the time limit
    int exitStatus = -1;    // exit status (0-255) when it exited normally
    int signal = 0;         // the signal that ended it, if any
    std::string out;        // everything it wrote to standard output
    std::string err;        // everything it wrote to standard error
};

// A child started in the background; killed (and reaped) on destruction if still running.
class BackgroundProcess {
  public:
    explicit BackgroundProcess(const ProcessOptions& options);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Standard output and error written so far.
    std::string OutputSoFar() const;
    std::string ErrorSoFar() const;
    // True once the child has ended (it is then reaped).
    bool Exited();
    // Waits for the end, killing the child after timeout.
    ProcessResult Wait(std::chrono::milliseconds timeout);
    // Waits until the child's standard output contains text; false on timeout or exit.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);

  private:
    void Reaped(int status);
    pid_t pid_ = -1;
    bool done_ = false;
    ProcessResult result_;
    std::string outPath_;
    std::string errPath_;
};

// Runs a child to its end (or kills it after timeout).
ProcessResult RunProcess(const ProcessOptions& options, std::chrono::milliseconds timeout);

// Whether a program can be found in PATH.
bool ProgramInPath(const std::string& name);

}  // namespace testsupport
