// The scrolling backdrop and the HUD: bars and digit-picture numbers.
#pragma once

#include <cstdint>

#include "fw/fw.h"

namespace shooter {

extern float starsOffset;        // vertical position of the star tiling
extern float cloudOffset;        // vertical position of the cloud tiling
extern const float scrollSpeed;  // 0.125 px/ms: the drift of stars, enemies, explosions, pickups
extern const float cloudSpeed;   // 0.2 px/ms

// The star layer, then moves it down by scrollSpeed * frameTime; leaves alpha 1.
void DrawStars();
// The cloud layer added on top, then moves it down by cloudSpeed * frameTime; leaves blend 3.
void DrawClouds();
// The health bar in its band's colour, and the flashing warning at low health.
void DrawHealthBar();
// The weapon-power bar with its pulsing fill and two separators.
void DrawPowerBar();
// Digit pictures of the text, the first one's handle at (x, y).
void DrawNumber(const fw::String& text, int32_t x, int32_t y);
// Total width of the pictures DrawNumber draws for the text.
int32_t NumberWidth(const fw::String& text);
// Offsets back to 0.
void ResetHudGlobals();

}  // namespace shooter
