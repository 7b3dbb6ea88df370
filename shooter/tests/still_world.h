// An empty world to build a scene in, with nothing due to spawn for a long while.
#pragma once

namespace shooter::test {

// Empties the object lists, moves every wave's next spawn and the next pickup far ahead, and
// puts the ship at (x, y) with full health, the given power and the game not over.
void StartStillWorld(float x, float y, float power);

}  // namespace shooter::test
