// The per-frame updates of volleys, shots, enemies, explosions and pickups.
#pragma once

#include <cstdint>
#include <memory>

namespace shooter {

class TEnemy;

// v truncated toward zero, the way positions become whole pixels for the overlap tests; values
// beyond the 32-bit range (and NaN, as 0) are held at its ends instead of being undefined.
inline int32_t Int(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// a + b in 32-bit two's complement: kind values from the data files may be anything, and the
// game's integers wrap rather than being undefined.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// a - b, wrapping the same way.
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Shots made so far in the volley being built; 0 between volleys.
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
