// The scrolling backdrop and the HUD: bars and digit-picture numbers.
#pragma once

#include <cstdint>

#include "fw/fw.h"

namespace shooter {

// Where the backdrop's tilings stand.
struct HudState {
    float starsOffset = 0;  // vertical position of the star tiling
    float cloudOffset = 0;  // vertical position of the cloud tiling
};
extern HudState hudGlobals;
inline float& starsOffset = hudGlobals.starsOffset;
inline float& cloudOffset = hudGlobals.cloudOffset;

inline constexpr float cloudSpeed = 0.2f;  // px/ms, the clouds' drift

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

}  // namespace shooter
