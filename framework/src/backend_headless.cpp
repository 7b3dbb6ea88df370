// The headless backend: SDL's software renderer into an in-memory surface for clearing, lines,
// rectangles and text, our own rasteriser for pictures (the software renderer neither filters
// nor keeps fractions of a pixel), scripted input and a clock that only moves when told to (or
// when a timer waits).
#include <cmath>
#include <deque>

#include "backend.h"
#include "fw/display.h"
#include "fw/headless.h"
#include "fw/png.h"
#include "fw/program.h"
#include "internal.h"

namespace fw::headless {

namespace {

// Thrown out of Flip when the harness stops the program; only Run catches it.
struct HarnessStop {};

class HeadlessBackend final : public detail::Backend {
  public:
    bool OpenDisplay(const detail::DisplayRequest& request, std::string& error) override {
        CloseDisplay();
        if (options.displayFails) {
            error = "the display cannot be opened (headless run told to fail)";
            return false;
        }
        if (options.draw) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, request.width, request.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
            if (!surface_) {
                error = std::string("cannot make the frame: ") + SDL_GetError();
                return false;
            }
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!renderer_) {
                error = std::string("cannot make a renderer: ") + SDL_GetError();
                CloseDisplay();
                return false;
            }
        }
        open_ = true;
        title = request.title;
        fullScreen = request.fullScreen;
        frameWidth = request.width;
        frameHeight = request.height;
        frame.assign(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight), 0u);
        return true;
    }

    void CloseDisplay() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
        open_ = false;
    }

    bool DisplayOpen() const override { return open_; }
    SDL_Renderer* Renderer() const override { return renderer_; }

    bool DrawsPictures() const override { return true; }

    void DrawPicture(const detail::PictureDraw& draw) override {
        if (!renderer_) return;
        // Whatever the renderer still holds queued goes first, so the order of draws is kept.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
        const detail::FrameView view{static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                     surface_->h, surface_->pitch / 4};
        detail::RasterisePicture(view, draw);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    }

    void Present() override {
        if (renderer_) {
            SDL_RenderPresent(renderer_);
            CopyFrame();
        }
        int index = framesPresented++;
        bool goOn = options.onFlip ? options.onFlip(index) : true;
        if (!goOn || framesPresented >= options.maxFrames) throw HarnessStop{};
    }

    void PumpEvents() override {
        while (!queue.empty()) {
            SDL_Event event = queue.front();
            queue.pop_front();
            detail::HandleEvent(event);
        }
    }

    void WarpPointer(int x, int y) override {
        pointerX = x;
        pointerY = y;
    }

    void SetPointerVisible(bool) override {}

    double NowMs() override { return clock; }

    void WaitUntil(double deadlineMs) override {
        PumpEvents();
        if (clock < deadlineMs) clock = deadlineMs;
    }

    int32_t MilliSecs() override {
        double whole = std::floor(clock);
        if (!(std::fabs(whole) < 9.0e18)) whole = 0;
        return detail::WrapMilliSecs(static_cast<uint64_t>(static_cast<int64_t>(whole)));
    }

    // The run's settings and what the run has shown so far.
    Options options;
    bool active = false;
    double clock = 0;
    std::deque<SDL_Event> queue;
    int pointerX = 0;
    int pointerY = 0;
    std::vector<uint32_t> frame;
    int frameWidth = 0;
    int frameHeight = 0;
    int framesPresented = 0;
    std::string title;
    bool fullScreen = false;

  private:
    void CopyFrame() {
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        const auto* base = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < frameHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(base + y * surface_->pitch);
            for (int x = 0; x < frameWidth; ++x) {
                frame[static_cast<size_t>(y * frameWidth + x)] = row[x] & 0xFFFFFFu;
            }
        }
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool open_ = false;
};

HeadlessBackend& Headless() {
    // Never destroyed: destructors of other statics may still reach it at exit.
    static HeadlessBackend& backend = *new HeadlessBackend;
    return backend;
}

Uint8 SdlButton(int button) {
    switch (button) {
        case 1:
            return SDL_BUTTON_LEFT;
        case 2:
            return SDL_BUTTON_RIGHT;
        case 3:
            return SDL_BUTTON_MIDDLE;
        default:
            return 0;
    }
}

SDL_Keycode SdlKey(int key) {
    if (key >= 'A' && key <= 'Z') return static_cast<SDL_Keycode>(key - 'A' + 'a');
    return static_cast<SDL_Keycode>(key);
}

void QueueButton(int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = Headless().pointerX;
    event.button.y = Headless().pointerY;
    Headless().queue.push_back(event);
}

void QueueKey(int key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SdlKey(key);
    Headless().queue.push_back(event);
}

// Puts the framework back to its start state and the headless backend in use; restores the
// previous backend when the run is over, whichever way it ends.
class RunScope {
  public:
    explicit RunScope(const Options& options) {
        detail::ResetDisplay();
        previous_ = detail::SetBackend(&Headless());
        HeadlessBackend& h = Headless();
        h.options = options;
        h.active = true;
        h.clock = options.clockStartMs;
        h.frame.clear();
        h.frameWidth = 0;
        h.frameHeight = 0;
        h.framesPresented = 0;
        h.title.clear();
        h.fullScreen = false;
        detail::ResetDrawState();
        detail::ResetInput();
        detail::ResetRandom();
        detail::ResetImageState();
    }
    ~RunScope() {
        EndGraphics();
        HeadlessBackend& h = Headless();
        h.active = false;
        // Input left over must not reach the next run.
        h.queue.clear();
        h.pointerX = 0;
        h.pointerY = 0;
        detail::SetBackend(previous_);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    detail::Backend* previous_ = nullptr;
};

}  // namespace

Result Run(const std::function<void()>& main, const Options& options) {
    Result result;
    {
        RunScope scope(options);
        try {
            main();
        } catch (const ProgramExit& exit) {
            result.status = exit.status;
            result.message = exit.message;
        } catch (const RuntimeException& error) {
            result.status = -1;
            result.message = error.what();
        } catch (const HarnessStop&) {
            result.stoppedByHarness = true;
        }
        result.framesPresented = Headless().framesPresented;
    }
    return result;
}

bool Active() {
    return Headless().active;
}

void MovePointer(int x, int y) {
    HeadlessBackend& h = Headless();
    h.pointerX = x;
    h.pointerY = y;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    h.queue.push_back(event);
}

void PressButton(int button) {
    QueueButton(button, true);
}

void ReleaseButton(int button) {
    QueueButton(button, false);
}

void Click(int button) {
    QueueButton(button, true);
    QueueButton(button, false);
}

void ClickAt(int x, int y, int button) {
    MovePointer(x, y);
    Click(button);
}

void PressKey(int key) {
    QueueKey(key, true);
}

void ReleaseKey(int key) {
    QueueKey(key, false);
}

void TapKey(int key) {
    QueueKey(key, true);
    QueueKey(key, false);
}

void RequestClose() {
    // What a close box gives: a window close event, then a quit event.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Headless().queue.push_back(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Headless().queue.push_back(quit);
}

void AdvanceClock(double ms) {
    if (ms > 0) Headless().clock += ms;
}

void SetClock(int32_t ms) {
    Headless().clock = ms;
}

double ClockMs() {
    return Headless().clock;
}

uint32_t Pixel(int x, int y) {
    const HeadlessBackend& h = Headless();
    if (x < 0 || y < 0 || x >= h.frameWidth || y >= h.frameHeight || h.frame.empty()) return 0;
    return h.frame[static_cast<size_t>(y * h.frameWidth + x)];
}

int FrameWidth() {
    return Headless().frameWidth;
}

int FrameHeight() {
    return Headless().frameHeight;
}

bool SaveFrame(const std::string& path) {
    const HeadlessBackend& h = Headless();
    if (h.frame.empty()) return false;
    std::vector<uint32_t> argb(h.frame.size());
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | h.frame[i];
    return WritePngFile(path, h.frameWidth, h.frameHeight, argb);
}

std::string WindowTitle() {
    return Headless().title;
}

bool FullScreen() {
    return Headless().fullScreen;
}

bool PointerHidden() {
    return detail::PointerHiddenState();
}

}  // namespace fw::headless
