// The scrolling backdrop and the HUD: bars and digit-picture numbers.
#pragma once

#include <cstdint>

#include "fw/fw.h"

namespace shooter {

extern float starsOffset;
extern float cloudOffset;
extern const float scrollSpeed;  // 0.125 px/ms: the drift of stars, enemies, explosions, pickups
extern const float cloudSpeed;   // 0.2 px/ms

void DrawStars();
void DrawClouds();
void DrawHealthBar();
void DrawPowerBar();
// Digit pictures of the text, the first one's handle at (x, y).
void DrawNumber(const fw::String& text, int32_t x, int32_t y);
// Total width of the pictures DrawNumber draws for the text.
int32_t NumberWidth(const fw::String& text);
// Offsets back to 0.
void ResetHudGlobals();

}  // namespace shooter
