// A test's environment without a display, for children that must find none.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/process.h"

namespace testsupport {

// A DISPLAY value ":N" for which no X server is listening (no socket, no lock file).
std::string DisplayWithNoServer();

// Removes DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER from the test's environment, then sets
// DISPLAY to display unless it is empty; children started meanwhile inherit that. Puts the old
// values back on destruction.
class NoDisplayEnvironment {
  public:
    explicit NoDisplayEnvironment(const std::string& display);
    ~NoDisplayEnvironment();
    NoDisplayEnvironment(const NoDisplayEnvironment&) = delete;
    NoDisplayEnvironment& operator=(const NoDisplayEnvironment&) = delete;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The two ways a display goes missing, each with its DISPLAY value: unset, and naming no server.
std::vector<std::pair<const char*, std::string>> MissingDisplays();

// Runs argv to its end under NoDisplayEnvironment(display), with no video driver forced, so the
// program's own choice is what meets the missing display. Leak reports stay out of its error.
ProcessResult RunWithoutDisplay(const std::vector<std::string>& argv, const std::string& display);

}  // namespace testsupport
