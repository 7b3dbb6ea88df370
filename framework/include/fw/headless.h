// The headless backend for tests: the same drawing code into an in-memory frame, scripted input
// and a clock that the test controls. Timer waits advance that clock instead of sleeping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fw::headless {

struct Options {
    // MilliSecs() when the run starts.
    int32_t clockStartMs = 100000;
    // False skips rasterising: drawing calls keep their state but touch no pixel.
    bool draw = true;
    // Called after each Flip has presented a frame (index from 0). The hook may read the frame
    // and queue input for the next frame; returning false stops the program there.
    std::function<bool(int frame)> onFlip;
    // Stops the program after this many presented frames (a guard against endless loops).
    int maxFrames = 100000;
    // True makes Graphics fail, as when no window can be made.
    bool displayFails = false;
};

struct Result {
    int status = 0;       // exit status: 0, or -1 after RuntimeError
    std::string message;  // what went to standard error
    int framesPresented = 0;
    bool stoppedByHarness = false;  // onFlip returned false or maxFrames was reached
};

// Runs a game's main function headless, with the framework reset to its start state first
// (drawing state, input, clock, random generator, mid-handles, caption). Never ends the process.
Result Run(const std::function<void()>& main, const Options& options = {});
// True while a headless Run is going on.
bool Active();

// Scripted input: queued as waiting system events, taken in by the next input query. Input
// queued before Run reaches that run; what a run leaves unread is dropped when it ends.
void MovePointer(int x, int y);
void PressButton(int button);
void ReleaseButton(int button);
// Press and release at the current position.
void Click(int button);
// Move, then press and release.
void ClickAt(int x, int y, int button);
void PressKey(int key);
void ReleaseKey(int key);
void TapKey(int key);
// A request to close the window.
void RequestClose();

// The controlled clock.
void AdvanceClock(double ms);
void SetClock(int32_t ms);
double ClockMs();

// The last presented frame: 0xRRGGBB at (x, y), 0 outside.
uint32_t Pixel(int x, int y);
int FrameWidth();
int FrameHeight();
// Writes the last presented frame as a PNG (for looking at a failing test).
bool SaveFrame(const std::string& path);
// Caption of the display as opened, and whether it asked for full screen.
std::string WindowTitle();
bool FullScreen();
// Whether the pointer was hidden.
bool PointerHidden();

}  // namespace fw::headless
