// Child processes started with posix_spawn, their output captured in temporary files.
#include "testsupport/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The test's own environment, which each child receives with the overrides from ChildEnvironment.
extern char** environ;

namespace testsupport {

namespace {

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, so a
// read before the child writes anything gives "".
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The counter keeps names unique within this process and the pid keeps them unique across
// processes. For example, pid 4242 making its third path with tag "err" gets
// "<tmp>/testsupport-4242-3-err". Nothing is created here.
std::string TempPath(const char* tag) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path();
    return (dir / ("testsupport-" + std::to_string(getpid()) + "-" + std::to_string(++counter) +
                   "-" + tag))
        .string();
}

#if defined(__SANITIZE_ADDRESS__)
// The first mapped file of this process whose path contains name; empty when none.
std::string MappedFile(const std::string& name) {
    // A maps line ends with the mapped path, which starts at its first '/'. The search for `name`
    // begins there, so the address and permission fields cannot match.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(name, slash) != std::string::npos) {
            return line.substr(slash);
        }
    }
    return {};
}
#endif

// LD_PRELOAD that keeps the software GL driver mapped until exit: unloaded, its globals are no
// longer scanned and what they hold reads as leaked. The sanitizer runtime must come first.
std::string KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    // The result is the sanitizer runtime, a space, then the first readable driver path. It is
    // empty when no mapped libasan.so is found or no listed driver is readable.
    const std::string runtime = MappedFile("/libasan.so");
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
        if (!runtime.empty() && access(driver, R_OK) == 0) return runtime + " " + driver;
    }
#endif
    return {};
}

// The environment of the test with the child's variables put over it.
std::vector<std::string> ChildEnvironment(const ProcessOptions& options) {
    // Later steps only append to `set`. The loop below then drops any inherited variable named in
    // `set` or `options.unset`, so options.env, LD_PRELOAD, DISPLAY and LSAN_OPTIONS replace the
    // test's own values.
    std::vector<std::pair<std::string, std::string>> set = options.env;
    if (options.drawsWithGl) {
        const std::string preload = KeepGlDriverLoaded();
        if (!preload.empty()) set.emplace_back("LD_PRELOAD", preload);
    }
    if (!options.display.empty()) set.emplace_back("DISPLAY", options.display);
    // A sanitizer build of a program that opens a window leaks inside system libraries at exit.
    if (!std::getenv("LSAN_OPTIONS")) {
        // An LSAN_OPTIONS the test already has is passed on unchanged. Otherwise the build's
        // suppressions file is used, with the listing of matched suppressions turned off.
        set.emplace_back("LSAN_OPTIONS", std::string("print_suppressions=0:suppressions=") +
                                             TESTSUPPORT_LSAN_SUPPRESSIONS);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The name is everything before the first '='. An entry without '=' is taken whole as its
        // name.
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [key, value] : set)
            replaced = replaced || key == name;
        for (const auto& key : options.unset)
            replaced = replaced || key == name;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [key, value] : set)
        env.push_back(key + "=" + value);
    return env;
}

}  // namespace

// Looks in each non-empty PATH directory for an executable named `name`; the result is false when
// PATH is unset. Empty entries are skipped rather than read as the current directory.
bool ProgramInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// With an empty argv nothing is spawned and Started stays false. The child reads /dev/null, and
// its stdout and stderr go to fresh files only the owner can read. Those files can be read while
// it runs and after it ends.
BackgroundProcess::BackgroundProcess(const ProcessOptions& options) {
    if (options.argv.empty()) return;
    outPath_ = TempPath("out");
    errPath_ = TempPath("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (!options.workDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());
    }
    std::vector<char*> args;
    for (const auto& a : options.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // envp and args hold pointers into `env` and `options.argv`, so both must stay alive until
    // posix_spawnp returns.
    std::vector<std::string> env = ChildEnvironment(options);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks up args[0] in PATH. On failure pid_ stays -1, but the output paths are
    // already set and the destructor removes them.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        pid_ = pid;
        result_.started = true;
    }
}

// A child still running is killed and reaped so no zombie remains. The output files are deleted
// whether the child ran or not.
BackgroundProcess::~BackgroundProcess() {
    if (pid_ > 0 && !done_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (!outPath_.empty()) std::remove(outPath_.c_str());
    if (!errPath_.empty()) std::remove(errPath_.c_str());
}

std::string BackgroundProcess::OutputSoFar() const {
    return ReadWholeFile(outPath_);
}

std::string BackgroundProcess::ErrorSoFar() const {
    return ReadWholeFile(errPath_);
}

// Only the field that matches how the child ended is set; the other keeps its default.
void BackgroundProcess::Reaped(int status) {
    done_ = true;
    if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
}

// Does not block. A process that never started counts as exited, and once reaped it is not waited
// for again.
bool BackgroundProcess::Exited() {
    if (pid_ <= 0 || done_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) Reaped(status);
    return done_;
}

// Polls every 5 ms. At the deadline it kills with SIGKILL, reaps, and sets timedOut. Output is
// read only for a child that started.
ProcessResult BackgroundProcess::Wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Exited()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            Reaped(status);
            result_.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (pid_ > 0) {
        result_.out = OutputSoFar();
        result_.err = ErrorSoFar();
    }
    return result_;
}

bool BackgroundProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Text that is already present is reported at once. After exit or the deadline, one last
        // read catches output written just before the end.
        if (OutputSoFar().find(text) != std::string::npos) return true;
        if (Exited() || std::chrono::steady_clock::now() >= deadline) {
            return OutputSoFar().find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A child that could not start gives a default ProcessResult. Either way, `child` removes its
// output files when it goes out of scope.
ProcessResult RunProcess(const ProcessOptions& options, std::chrono::milliseconds timeout) {
    BackgroundProcess child(options);
    if (!child.Started()) return ProcessResult{};
    return child.Wait(timeout);
}

}  // namespace testsupport
