// What the framework keeps for one run of a program: the drawing state, the display's caption
// and size, input, the random generator, the mid-handle switch and why the last picture load
// failed. Each field's initial value is written here once; a headless run starts from a fresh one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fw/string.h"
#include "input_codes.h"

namespace fw::detail {

// The drawing state that SetColor, SetAlpha, SetBlend and SetScale set.
struct DrawState {
    int r = 255, g = 255, b = 255;
    double alpha = 1.0;
    int blend = 3;
    float scaleX = 1.0f, scaleY = 1.0f;
    // Nonzero unless both factors are 1, so the overlap test's quick route checks one word.
    uint64_t scaled = 0;
    int clsR = 0, clsG = 0, clsB = 0;
};

// The caption and the drawing area of the display.
struct DisplayState {
    std::optional<String> title;  // unset until AppTitle: kDefaultAppTitle
    int width = 0;                // 0 x 0 while no display is open
    int height = 0;
    std::optional<String> lastError;  // unset while the last Graphics call went well
};

// A key's held state and the presses KeyHit has not taken yet.
struct KeyState {
    int key = 0;
    bool down = false;
    int hits = 0;
};

// Positions, held states and press counts made from the events taken in.
struct InputState {
    int x = 0;
    int y = 0;
    bool buttonDown[kButtons] = {};
    int buttonHits[kButtons] = {};
    std::vector<KeyState> keys;  // each key seen so far, once
    int closeRequests = 0;
    // The close box gives a window close event and then a quit event: one request.
    bool closeJustSeen = false;
    bool pointerHidden = false;
    // The position before the latest motion, while that motion was the latest event and lay
    // on the window's edge: the window's leave event that may follow takes it back.
    bool lastWasMotion = false;
    int beforeMotionX = 0;
    int beforeMotionY = 0;
};

// The random generator's position in its sequence.
struct RandomState {
    uint64_t state = 0x0123456789ABCDEFull;
};

struct RunState {
    DrawState draw;
    DisplayState display;
    InputState input;
    RandomState random;
    bool autoMidHandle = false;    // AutoMidHandle(true) is in force
    const char* loadFailure = "";  // why the last picture load gave Null; "" when it loaded
};

// Made at compile time and never destroyed, so the run state is there before and after every
// other static (their destructors reach it at exit); a read costs what a plain global's does,
// which matters to the overlap test, reading the scale on every call.
union RunStateHolder {
    RunState state;
    constexpr RunStateHolder() : state() {}
    ~RunStateHolder() {}
};
extern constinit RunStateHolder runStateHolder;

// The state of the run going on.
inline RunState& CurrentRun() {
    return runStateHolder.state;
}

// Puts every field of the run state back to its initial value.
void ResetRunState();

}  // namespace fw::detail
