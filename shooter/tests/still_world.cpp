/*
 * Defines StartStillWorld, which resets the shared game state in place so a test can set up a
 * scene by hand with nothing spawning during it.
 */
#include "still_world.h"

#include <cstdint>

#include "fw/fw.h"
#include "game_constants.h"
#include "game_state.h"
#include "objects.h"

namespace shooter::test {

void StartStillWorld(float x, float y, float power) {
    TShot::list().Clear();
    TEnemy::list().Clear();
    TExplosion::list().Clear();
    THealthPickup::list().Clear();
    // A million milliseconds past the current clock, so no spawn falls due while a test runs.
    constexpr int32_t kFarAheadMs = 1000000;
    const int32_t now = fw::MilliSecs();
    for (const auto& pattern : TPattern::list())
        pattern->nextSpawnTime = now + kFarAheadMs;
    nextPickupTime = now + kFarAheadMs;
    health = kFullHealth;
    shooter::power = power;
    gameOver = 0;
    playerX = x;
    playerY = y;
}

}  // namespace shooter::test
