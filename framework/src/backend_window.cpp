// The real-window backend: an SDL window and renderer, SDL's events, the real clock.
#include <time.h>

#include "backend.h"
#include "deadline_sleep.h"
#include "input_events.h"
#include "wrap_millisecs.h"

namespace fw::detail {

namespace {

// Whether the comma-separated list of driver names asked for holds name.
bool Named(const char* list, const std::string& name) {
    if (list == nullptr) return false;
    const std::string names = list;
    size_t start = 0;
    for (;;) {
        const size_t comma = names.find(',', start);
        const std::string item = names.substr(start, comma - start);
        if (SDL_strcasecmp(item.c_str(), name.c_str()) == 0) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

// With no display to reach, SDL falls back to drivers that show nothing, and the program would
// run on unseen; those count only when the user asked for them by name.
bool ShowsNothingUnasked(std::string& error) {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (SDL_strcasecmp(driver.c_str(), "offscreen") != 0 &&
        SDL_strcasecmp(driver.c_str(), "dummy") != 0) {
        return false;
    }
    // The hint falls back to the SDL_VIDEODRIVER variable.
    if (Named(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) return false;
    const std::string reason =
        "cannot open a window: no display found (DISPLAY is unset or names no X server)";
    error = reason + "; SDL's " + driver + " driver shows nothing and runs only when " +
            "SDL_VIDEODRIVER names it";
    return true;
}

class SdlWindowBackend final : public Backend {
  public:
    bool OpenDisplay(const DisplayRequest& request, std::string& error) override {
        CloseDisplay();
        // The click that activates the window is a click like any other.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        if (ShowsNothingUnasked(error)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        Uint32 flags = SDL_WINDOW_SHOWN;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        int w = request.width, h = request.height;
        SDL_DisplayMode desktop;
        if (request.fullScreen) {
            // Desktop full screen, no mode switch. The window is also made the desktop's size
            // at its corner, so it covers the screen even where no window manager obeys the
            // full-screen request.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
            if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
                x = 0;
                y = 0;
                w = desktop.w;
                h = desktop.h;
            }
        }
        window_ = SDL_CreateWindow(request.title.c_str(), x, y, w, h, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            CloseDisplay();
            return false;
        }
        fullScreen_ = request.fullScreen;
        // Full screen keeps the asked drawing size, letterboxed; events come in that size too.
        if (fullScreen_) SDL_RenderSetLogicalSize(renderer_, request.width, request.height);
        // A mode change may bring the cursor back.
        SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
        return true;
    }

    void CloseDisplay() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        fullScreen_ = false;
    }

    bool DisplayOpen() const override { return window_ != nullptr; }
    SDL_Renderer* Renderer() const override { return renderer_; }
    bool Letterboxed() const override { return fullScreen_; }

    void Present() override {
        if (renderer_) SDL_RenderPresent(renderer_);
    }

    void PumpEvents() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
    }

    PointerArea WindowArea() const override {
        if (!window_) return {};
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (!fullScreen_ || !renderer_) return {0, 0, w, h};
        // Letterboxed, events come in drawing-area coordinates and the bars lie outside it,
        // but they are still over the window.
        float left = 0, top = 0, right = 0, bottom = 0;
        SDL_RenderWindowToLogical(renderer_, 0, 0, &left, &top);
        SDL_RenderWindowToLogical(renderer_, w, h, &right, &bottom);
        return {static_cast<int>(SDL_floorf(left)), static_cast<int>(SDL_floorf(top)),
                static_cast<int>(SDL_ceilf(right)), static_cast<int>(SDL_ceilf(bottom))};
    }

    void WarpPointer(int x, int y) override {
        if (!window_) return;
        int wx = x, wy = y;
        if (fullScreen_ && renderer_) {
            SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &wx,
                                      &wy);
        }
        SDL_WarpMouseInWindow(window_, wx, wy);
    }

    void SetPointerVisible(bool visible) override {
        pointerVisible_ = visible;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    // The clock the waits sleep on, so a deadline means the same to both.
    double NowMs() override { return MonotonicMs() - clockBase_; }

    void WaitUntil(double deadlineMs) override {
        // Events are taken in once, after the sleep, rather than in a loop that burns the CPU.
        sleeper_.SleepUntil(deadlineMs + clockBase_, [this] { PumpEvents(); });
    }

    int32_t MilliSecs() override {
        timespec ts{};
        if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
        uint64_t ms =
            static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
        return WrapMilliSecs(ms);
    }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullScreen_ = false;
    bool pointerVisible_ = true;
    double clockBase_ = MonotonicMs();
    DeadlineSleeper sleeper_;
};

}  // namespace

Backend& WindowBackend() {
    // Never destroyed: destructors of other statics may still reach it at exit.
    static SdlWindowBackend& backend = *new SdlWindowBackend;
    return backend;
}

}  // namespace fw::detail
