// Shots in flight and what they hit.
#pragma once

namespace shooter {

// Moves, draws and resolves every shot.
void UpdateShots();

}  // namespace shooter
