// Runs the real adventure::Main headless with scripted input, keeping every presented frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "capture.h"
#include "fw/headless.h"

namespace adventure::test {

// Input queued after a frame is presented, taken in by the next frame's samples.
using Act = std::function<void()>;

// The game's state after a presented frame.
struct FrameState {
    int hp = 0;
    std::string line;
    int32_t ms = 0;
    std::vector<std::string> history;
};

struct Played {
    fw::headless::Result result;
    std::vector<Capture> frames;
    std::vector<FrameState> states;
    std::string caption;
};

// Runs the game; acts[i] is queued after frame i. Stops after frame acts.size() unless the game
// ends first.
Played Play(const std::vector<Act>& acts);

// Centre of a key of the on-screen keyboard, from the keyboard's rows.
std::pair<int, int> KeyCentre(char key);

Act Nothing();
// A press and release of the button (1 left, 2 right) at (x, y).
Act Tap(int x, int y, int button = 1);
// Both buttons, or one button twice, before one frame.
Act TapBoth(int x, int y);
Act TapTwice(int x, int y, int button = 1);
Act Close();
// One act per character: letters and punctuation on their keys (capitals with the right
// button), a space on "_____".
std::vector<Act> Type(const std::string& text);
Act Return();
Act Backspace();
Act RestartButton();
Act QuitButton();

// acts followed by more.
std::vector<Act> Then(std::vector<Act> acts, const std::vector<Act>& more);

}  // namespace adventure::test
