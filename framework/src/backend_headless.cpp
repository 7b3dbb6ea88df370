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
#include "input_codes.h"
#include "input_events.h"
#include "run_state.h"
#include "wrap_millisecs.h"

namespace fw::headless {

namespace {

// Thrown out of Flip when the harness stops the program; only Run catches it.
struct HarnessStop {};

class HeadlessBackend final : public detail::Backend {
  public:
    bool OpenDisplay(const detail::DisplayRequest& request, std::string& error) override {
        CloseDisplay();
        if (record.options.displayFails) {
            error = "the display cannot be opened (headless run told to fail)";
            return false;
        }
        if (record.options.draw) {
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
        record.title = request.title;
        record.fullScreen = request.fullScreen;
        record.frameWidth = request.width;
        record.frameHeight = request.height;
        record.frame.assign(
            static_cast<size_t>(record.frameWidth) * static_cast<size_t>(record.frameHeight), 0u);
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
        int index = record.framesPresented++;
        bool goOn = record.options.onFlip ? record.options.onFlip(index) : true;
        if (!goOn || record.framesPresented >= record.options.maxFrames) throw HarnessStop{};
    }

    void PumpEvents() override {
        while (!script.queue.empty()) {
            SDL_Event event = script.queue.front();
            script.queue.pop_front();
            detail::HandleEvent(event);
        }
    }

    void WarpPointer(int x, int y) override {
        script.pointerX = x;
        script.pointerY = y;
    }

    void SetPointerVisible(bool) override {}

    double NowMs() override { return record.clock; }

    void WaitUntil(double deadlineMs) override {
        PumpEvents();
        if (record.clock < deadlineMs) record.clock = deadlineMs;
    }

    int32_t MilliSecs() override {
        double whole = std::floor(record.clock);
        if (!(std::fabs(whole) < 9.0e18)) whole = 0;
        return detail::WrapMilliSecs(static_cast<uint64_t>(static_cast<int64_t>(whole)));
    }

    // The run's settings, its clock and what it has record so far; kept after the run for the
    // test to read, made afresh as the next one starts.
    struct RunRecord {
        Options options;
        bool active = false;
        double clock = 0;
        std::vector<uint32_t> frame;
        int frameWidth = 0;
        int frameHeight = 0;
        int framesPresented = 0;
        std::string title;
        bool fullScreen = false;
    };
    // Input scripted and not taken in yet; queued before a run, it reaches that run.
    struct Script {
        std::deque<SDL_Event> queue;
        int pointerX = 0;
        int pointerY = 0;
    };
    RunRecord record;
    Script script;

  private:
    void CopyFrame() {
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        const auto* base = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < record.frameHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(base + y * surface_->pitch);
            for (int x = 0; x < record.frameWidth; ++x) {
                record.frame[static_cast<size_t>(y * record.frameWidth + x)] = row[x] & 0xFFFFFFu;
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

void QueueButton(int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = detail::SdlButtonOf(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = Headless().script.pointerX;
    event.button.y = Headless().script.pointerY;
    Headless().script.queue.push_back(event);
}

void QueueKey(int key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = detail::SdlKeyOf(key);
    Headless().script.queue.push_back(event);
}

// Puts the framework back to its start state and the headless backend in use; restores the
// previous backend when the run is over, whichever way it ends.
class RunScope {
  public:
    explicit RunScope(const Options& options) {
        // Whatever display is open closes with the backend it was opened on.
        EndGraphics();
        previous_ = detail::SetBackend(&Headless());
        HeadlessBackend::RunRecord& record = Headless().record;
        record = HeadlessBackend::RunRecord{};
        record.options = options;
        record.active = true;
        record.clock = options.clockStartMs;
        detail::ResetRunState();
    }
    ~RunScope() {
        EndGraphics();
        HeadlessBackend& h = Headless();
        h.record.active = false;
        // Input left over must not reach the next run.
        h.script = HeadlessBackend::Script{};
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
        result.framesPresented = Headless().record.framesPresented;
    }
    return result;
}

bool Active() {
    return Headless().record.active;
}

void MovePointer(int x, int y) {
    HeadlessBackend::Script& script = Headless().script;
    script.pointerX = x;
    script.pointerY = y;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    script.queue.push_back(event);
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
    Headless().script.queue.push_back(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Headless().script.queue.push_back(quit);
}

void AdvanceClock(double ms) {
    if (ms > 0) Headless().record.clock += ms;
}

void SetClock(int32_t ms) {
    Headless().record.clock = ms;
}

double ClockMs() {
    return Headless().record.clock;
}

uint32_t Pixel(int x, int y) {
    const HeadlessBackend::RunRecord& h = Headless().record;
    if (x < 0 || y < 0 || x >= h.frameWidth || y >= h.frameHeight || h.frame.empty()) return 0;
    return h.frame[static_cast<size_t>(y * h.frameWidth + x)];
}

int FrameWidth() {
    return Headless().record.frameWidth;
}

int FrameHeight() {
    return Headless().record.frameHeight;
}

bool SaveFrame(const std::string& path) {
    const HeadlessBackend::RunRecord& h = Headless().record;
    if (h.frame.empty()) return false;
    std::vector<uint32_t> argb(h.frame.size());
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000u | h.frame[i];
    return WritePngFile(path, h.frameWidth, h.frameHeight, argb);
}

std::string WindowTitle() {
    return Headless().record.title;
}

bool FullScreen() {
    return Headless().record.fullScreen;
}

bool PointerHidden() {
    return detail::PointerHiddenState();
}

}  // namespace fw::headless
