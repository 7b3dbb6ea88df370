// The program: its globals, Restart and the whole run, Main.
#pragma once

#include <cstdint>

#include "fw/string.h"

namespace adventure {

// The input line the player is typing; no length limit.
extern fw::String line;
// Hit points: alive above 0; only ever 100 or 0.
extern int hp;
// Left and right button presses counted by this frame's sample.
extern int mh1;
extern int mh2;
// This frame's pointer sample in window pixels.
extern int mx;
extern int my;
// This frame's sample of the millisecond clock.
extern int32_t ms;

// Hit points of a fresh start.
constexpr int kFullHp = 100;
// The window and its caption.
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 200;
constexpr const char* kCaption = "http://www.example.com/ambervolt";

// Empties the history, restores the hit points and writes the three welcome lines.
void Restart();
// Puts every global back to its value before start-up.
void ResetGlobals();
// One frame: clear, sample, history and prompt, then the alive or the death screen.
void Frame();
// The whole run: start-up, then frames until a close request, Quit, END or QUIT.
void Main();

}  // namespace adventure
