// Xvfb picks its own free display number and writes it to the descriptor given by -displayfd.
#include "testsupport/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "testsupport/patience.h"
#include "testsupport/process.h"

// Xvfb gets the test's own environment unchanged.
extern char** environ;

namespace testsupport {

bool XvfbServer::Available() {
    return ProgramInPath("Xvfb");
}

// Every failure leaves display_ empty and sets error_, so Ready() is false.
XvfbServer::XvfbServer() {
    int fds[2];
    // O_CLOEXEC keeps both ends out of any exec'd program; only the dup2 copy survives into Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "cannot make a pipe";
        return;
    }
    // The write end goes to Xvfb as another descriptor, which dup2 leaves open across exec.
    const int childFd = fds[1] == 3 ? 4 : 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(childFd),
                                     "-screen",   "0",          "1024x768x24",
                                     "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that read sees end of file once Xvfb exits, instead of
    // blocking.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error_ = "cannot start Xvfb";
        return;
    }
    pid_ = pid;
    std::string number;
    // Bytes are read one at a time up to a newline; for example, '1' then '\n' gives ":1". poll
    // waits no longer than the time left of kPatience.
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            error_ = "Xvfb did not report a display in time";
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // A poll that times out or is interrupted loops back, and the time check then ends the
        // wait.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char c = 0;
        ssize_t n = read(fds[0], &c, 1);
        // Zero means every write end is closed, so Xvfb exited without reporting a number.
        if (n <= 0) {
            error_ = "Xvfb ended before it was ready";
            break;
        }
        if (c == '\n') {
            // A bare newline leaves display_ empty, and the error below is set.
            if (!number.empty()) display_ = ":" + number;
            break;
        }
        number.push_back(c);
    }
    close(fds[0]);
    if (display_.empty() && error_.empty()) error_ = "Xvfb gave no display number";
}

// Sends SIGTERM and polls for about two seconds (200 × 10 ms). After that it sends SIGKILL and
// waits, so no zombie remains. Nothing happens when Xvfb never started.
XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace testsupport
