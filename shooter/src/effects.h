// Explosions and health pickups.
#pragma once

namespace shooter {

// Fades, grows, draws and drops the explosions.
void UpdateExplosions();
// Moves, draws, collects and drops the pickups.
void UpdatePickups();

}  // namespace shooter
