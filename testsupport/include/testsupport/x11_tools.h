// Driving windows on a test's X server: finding them, pointer and keys, close requests and
// screenshots (through xdotool, ImageMagick and our own close-request tool).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Position and size of a window on the screen.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Raw RGB pixels of a capture.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // 0xRRGGBB at (x, y), 0 outside.
    uint32_t Pixel(int x, int y) const;
};

// Drives the windows of one X display.
class X11Driver {
  public:
    explicit X11Driver(std::string display) : display_(std::move(display)) {}

    // The first visible window of a process, or of a given name; 0 when none shows up in time.
    unsigned long FindWindowByPid(pid_t pid, int timeoutMs = 120000) const;
    unsigned long FindWindowByName(const std::string& name, int timeoutMs = 120000) const;
    // The caption.
    std::string WindowName(unsigned long window) const;
    // False when the window is not there.
    bool Geometry(unsigned long window, WindowGeometry& out) const;
    // Moves the pointer to window-relative coordinates.
    bool MovePointer(unsigned long window, int x, int y) const;
    // Moves there, then presses and releases a button (1 left, 2 middle, 3 right).
    bool ClickAt(unsigned long window, int x, int y, int button) const;
    // Gives the window the keyboard focus and taps a key (an X key name, e.g. "Escape").
    bool PressKey(unsigned long window, const std::string& key) const;
    // Asks the window to close the way a close box does (WM_DELETE_WINDOW).
    bool RequestClose(unsigned long window) const;
    // Captures a window (or the root window when 0); false when it cannot.
    bool Capture(unsigned long window, Screenshot& out) const;
    // Captures again and again until a capture passes ok or timeoutMs has gone by; out holds the
    // last capture either way. A frame being presented can read black, so one capture proves
    // nothing.
    bool CaptureUntil(unsigned long window, const std::function<bool(const Screenshot&)>& ok,
                      Screenshot& out, int timeoutMs = 120000) const;

  private:
    unsigned long FindWindow(const std::vector<std::string>& query, int timeoutMs) const;
    bool Run(const std::vector<std::string>& argv, std::string* out = nullptr,
             int timeoutMs = 10000) const;
    std::string display_;
};

}  // namespace testsupport
