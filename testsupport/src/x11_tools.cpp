// xdotool, ImageMagick's import and x11_close_request, run as child processes.
#include "testsupport/x11_tools.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "testsupport/process.h"

namespace testsupport {

uint32_t Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    if (i + 2 >= rgb.size()) return 0;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | uint32_t{rgb[i + 2]};
}

bool X11Driver::Run(const std::vector<std::string>& argv, std::string* out, int timeoutMs) const {
    ProcessOptions options;
    options.argv = argv;
    options.display = display_;
    ProcessResult result = RunProcess(options, std::chrono::milliseconds(timeoutMs));
    if (out) *out = result.out;
    return result.started && !result.timedOut && result.exitStatus == 0;
}

std::vector<unsigned long> X11Driver::VisibleWindowsOf(pid_t pid) const {
    // No --sync: the caller polls, and a search fails outright (exit status 1) both when
    // nothing matches and when a window it looks at goes away meanwhile.
    std::string out;
    if (!Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, &out)) {
        return {};
    }
    std::vector<unsigned long> ids;
    std::istringstream lines(out);
    for (unsigned long id = 0; lines >> id;)
        ids.push_back(id);
    // A client's ids grow with each window it makes: the replacement has the larger one.
    std::sort(ids.rbegin(), ids.rend());
    return ids;
}

unsigned long X11Driver::AwaitWindowOf(pid_t pid, const Check& shows, Screenshot& out,
                                       int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (const unsigned long window : VisibleWindowsOf(pid)) {
            if (Capture(window, out) && shows(out)) return window;
        }
        if (std::chrono::steady_clock::now() >= deadline) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string X11Driver::WindowName(unsigned long window) const {
    std::string out;
    if (!Run({"xdotool", "getwindowname", std::to_string(window)}, &out)) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

bool X11Driver::Geometry(unsigned long window, WindowGeometry& geometry) const {
    std::string out;
    if (!Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}, &out)) {
        return false;
    }
    std::istringstream lines(out);
    std::string line;
    int found = 0;
    while (std::getline(lines, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") geometry.x = value, ++found;
        if (key == "Y") geometry.y = value, ++found;
        if (key == "WIDTH") geometry.width = value, ++found;
        if (key == "HEIGHT") geometry.height = value, ++found;
    }
    return found == 4;
}

bool X11Driver::MovePointer(unsigned long window, int x, int y) const {
    // No --sync: it waits for a movement that never comes when the pointer is already there.
    return Run({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
                std::to_string(y)});
}

bool X11Driver::ClickAt(unsigned long window, int x, int y, int button) const {
    if (!MovePointer(window, x, y)) return false;
    return Run({"xdotool", "click", std::to_string(button)});
}

bool X11Driver::PressKey(unsigned long window, const std::string& key) const {
    // Without a window manager nobody hands out focus; ask for it, then type to the focus.
    Run({"xdotool", "windowfocus", "--sync", std::to_string(window)});
    return Run({"xdotool", "key", key});
}

bool X11Driver::RequestClose(unsigned long window) const {
    return Run({TESTSUPPORT_CLOSE_TOOL, std::to_string(window)});
}

bool X11Driver::Capture(unsigned long window, Screenshot& shot) const {
    // One binary PPM: "P6 <width> <height> 255" and a single white space, then the RGB bytes.
    std::string ppm;
    const std::string target = window ? std::to_string(window) : std::string("root");
    if (!Run({"import", "-window", target, "-depth", "8", "ppm:-"}, &ppm)) return false;
    std::istringstream header(ppm);
    std::string magic;
    int maxValue = 0;
    if (!(header >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6" ||
        maxValue != 255) {
        return false;
    }
    const auto start = static_cast<size_t>(header.tellg()) + 1;
    const size_t size = static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3;
    if (ppm.size() < start + size) return false;
    shot.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                    ppm.begin() + static_cast<std::ptrdiff_t>(start + size));
    return true;
}

bool X11Driver::CaptureUntil(unsigned long window, const Check& ok, Screenshot& out,
                             int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (Capture(window, out) && ok(out)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace testsupport
