// Driving windows on a test's X server: finding them, pointer and keys, close requests and
// screenshots (through xdotool, ImageMagick and our own close-request tool).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/patience.h"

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

    using Check = std::function<bool(const Screenshot&)>;
    static constexpr int kPatienceMs = static_cast<int>(kPatience.count());

    // The window of a process once a capture of it passes shows (out holds that capture); 0 when
    // none does in time. A window only counts once it is seen drawing: SDL maps a first window
    // and replaces it by another when the GL renderer starts, and the first one's id is useless.
    unsigned long AwaitWindowOf(pid_t pid, const Check& shows, Screenshot& out,
                                int timeoutMs = kPatienceMs) const;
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
    bool CaptureUntil(unsigned long window, const Check& ok, Screenshot& out,
                      int timeoutMs = kPatienceMs) const;

  private:
    // The visible windows of a process, newest first as far as X ids tell; empty when none.
    std::vector<unsigned long> VisibleWindowsOf(pid_t pid) const;
    // A tool's run; the bound only catches one that hangs, a loaded machine can be slow.
    bool Run(const std::vector<std::string>& argv, std::string* out = nullptr,
             int timeoutMs = 60000) const;
    std::string display_;
};

}  // namespace testsupport
