// An environment without a display.
#include "testsupport/no_display.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "testsupport/patience.h"

namespace testsupport {

// Tries display numbers upward from 600 and returns ":N" for the first with neither an X socket
// nor a lock file under /tmp. For example, if only /tmp/.X600-lock exists, the result is ":601".
// The loop has no upper bound.
std::string DisplayWithNoServer() {
    // High numbers: Xvfb started by other tests takes the lowest free one.
    for (int n = 600;; ++n) {
        char socket[64], lock[64], display[16];
        std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
        std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
        if (::access(socket, F_OK) == 0 || ::access(lock, F_OK) == 0) continue;
        std::snprintf(display, sizeof display, ":%d", n);
        return display;
    }
}

// Saves, then clears, the three variables that could lead a program to a display or video driver.
// DISPLAY is set again only for a non-empty `display`, so an empty string means no DISPLAY at all.
NoDisplayEnvironment::NoDisplayEnvironment(const std::string& display) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
}

// Each saved variable gets its old value back, or is unset when it had none before.
NoDisplayEnvironment::~NoDisplayEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

std::vector<std::pair<const char*, std::string>> MissingDisplays() {
    return {{"no DISPLAY", ""}, {"DISPLAY naming no server", DisplayWithNoServer()}};
}

// The cleared environment lasts only for this run, because `environment` lives until the return.
// The child copies the changed environment when it is spawned. Leak detection is turned off by
// appending to any ASAN_OPTIONS the test already has.
ProcessResult RunWithoutDisplay(const std::vector<std::string>& argv, const std::string& display) {
    const NoDisplayEnvironment environment(display);
    ProcessOptions options;
    options.argv = argv;
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    // The limit only catches a run that goes on for ever.
    return RunProcess(options, kPatience);
}

}  // namespace testsupport
