// The per-frame updates of volleys, shots, enemies, explosions and pickups.
#pragma once

#include <cstdint>
#include <memory>

namespace shooter {

class TEnemy;

extern int32_t volleyCounter;

// One volley: the player's when shooter is null, else the enemy's.
void FireShot(const std::shared_ptr<TEnemy>& shooter);
// Moves, draws and resolves every shot.
void UpdateShots();
// Moves, draws, fires and ram-tests every enemy.
void UpdateEnemies();
// Fades, grows, draws and drops the explosions.
void UpdateExplosions();
// Moves, draws, collects and drops the pickups.
void UpdatePickups();

}  // namespace shooter
