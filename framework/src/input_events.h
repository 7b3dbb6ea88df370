// The input code's entry points for the backends: events in, the pointer's state out.
#pragma once

#include <SDL.h>

#include "backend.h"

namespace fw::detail {

// Every SDL event the backends take in goes through here.
void HandleEvent(const SDL_Event& event);
// Whether motion to (x, y) moves the pointer: over the area, or anywhere when it is empty.
bool MotionCounts(const PointerArea& area, int x, int y);
// The pointer position as the input code keeps it.
void SetPointerPosition(int x, int y);
// Whether HideMouse is in force.
bool PointerHiddenState();

}  // namespace fw::detail
