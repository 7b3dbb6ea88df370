// Enemies in flight.
#pragma once

namespace shooter {

// Moves, draws, fires and ram-tests every enemy.
void UpdateEnemies();

}  // namespace shooter
