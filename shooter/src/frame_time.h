// How long the previous pass of the frame loop took, and the scroll that moves with it.
#pragma once

#include <cstdint>

namespace shooter {

// The frame loop's measure of time.
struct FrameTimes {
    float frameTime = 1.0f;     // ms the previous pass took
    int32_t lastFrameTime = 0;  // clock from which the next frameTime counts
};
extern FrameTimes frameTimeGlobals;
inline float& frameTime = frameTimeGlobals.frameTime;
inline int32_t& lastFrameTime = frameTimeGlobals.lastFrameTime;

// 0.125 px/ms: the drift of stars, enemies, explosions and pickups.
inline constexpr float scrollSpeed = 0.125f;

// Ends a pass: frameTime from lastFrameTime to now, and now the start of the next.
void MeasureFrameTime();

}  // namespace shooter
