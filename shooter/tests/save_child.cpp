// Forked children for the save tests.
#include "save_child.h"

#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace shooter::test {

namespace {

// This one value is used for the user id, the group id and the effective-id check.
constexpr uid_t kNobody = 65534;
// This exit status is reserved for a child that could not drop its privileges, so RunAsNobody can
// tell that case apart from a failed save.
constexpr int kCannotDrop = 77;

// How a forked child ended, and what it wrote to standard error.
struct ChildEnd {
    int status = 0;
    std::string err;
};

// The child's standard error is routed into a pipe. The parent reads the pipe until end of file
// and only then reaps the child, returning its wait status together with the text it wrote.
ChildEnd Forked(const std::function<void()>& inChild) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    // Flushing before fork keeps text already buffered for stderr from being written twice, once
    // by each process.
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], STDERR_FILENO);
        // The child closes the pipe's read end and points its stderr at the write end before
        // running the body. _exit then ends it without running the copied test process's exit
        // handlers.
        inChild();
        // _exit does not flush stdio, so the child's stderr is flushed here first.
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    char chunk[256];
    // End of file comes only once every write end is closed. The parent closed its own above, so
    // the loop ends when the child exits. A read error also ends it.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        end.err.append(chunk, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    ::waitpid(pid, &end.status, 0);
    return end;
}

}  // namespace

// The order matters: supplementary groups and the group id must be dropped while the process is
// still privileged. The geteuid check confirms that setuid really took effect.
std::optional<std::string> RunAsNobody(const std::function<void()>& save) {
    const ChildEnd end = Forked([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::geteuid() != kNobody) {
            ::_exit(kCannotDrop);
        }
        save();
    });
    // Any other non-zero exit or a signal is taken as a failed save and thrown, carrying the
    // child's stderr text.
    if (WIFEXITED(end.status) && WEXITSTATUS(end.status) == kCannotDrop) return std::nullopt;
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
        throw std::runtime_error("the child saving as nobody failed: " + end.err);
    }
    return end.err;
}

// SIGALRM's default action ends the process. A save still blocked when the alarm fires therefore
// shows up as termination by SIGALRM.
std::optional<std::string> SavedWithin(const std::function<void()>& save, unsigned seconds) {
    const ChildEnd end = Forked([&] {
        ::alarm(seconds);
        save();
    });
    if (WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGALRM) return std::nullopt;
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
        throw std::runtime_error("the saving child failed: " + end.err);
    }
    return end.err;
}

// The child asks to be traced and stops itself, so the parent can set the tracing options before
// any system call of the save runs.
bool KilledAtCall(const std::function<void()>& save, int n) {
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // PTRACE_O_TRACESYSGOOD marks system-call stops as SIGTRAP|0x80 so they can be told apart from
    // real SIGTRAPs. PTRACE_O_EXITKILL kills the child if the tracer goes away.
    if (!WIFSTOPPED(status)) throw std::runtime_error("the traced child did not stop");
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int calls = 0;
    bool entering = true;
    int pass = 0;  // a signal to hand on to the child
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
        // A pending signal is handed to the child on one resume only.
        pass = 0;
        ::waitpid(pid, &status, 0);
        // If the child ended on its own, the save finished before reaching call n.
        if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
        if (!WIFSTOPPED(status)) continue;
        // Any other stop is a signal headed for the child. It is passed on at the next resume so
        // the save sees it as it would untraced.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
            continue;
        }
        // Each system call stops twice, at entry and at exit, and `entering` alternates between
        // them. Only entries are counted, so n = 0 kills at the entry of the first call, before
        // that call runs.
        if (entering && calls++ == n) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return true;
        }
        entering = !entering;
    }
}

}  // namespace shooter::test
