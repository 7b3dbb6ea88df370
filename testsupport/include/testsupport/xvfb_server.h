// A private X server for real-window tests.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// Starts Xvfb (1024 x 768, 24 bits, no TCP) on a free display number and waits until it is
// ready; stops it on destruction.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether the Xvfb program is installed (tests skip only when it is not).
    static bool Available();
    // Whether the server came up; Error() says why not.
    bool Ready() const { return !display_.empty(); }
    const std::string& Error() const { return error_; }
    // The DISPLAY value, ":N".
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace testsupport
