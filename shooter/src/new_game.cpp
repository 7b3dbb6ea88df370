// Starting a new game.
#include "clock.h"
#include "fw/fw.h"
#include "game_constants.h"
#include "game_state.h"
#include "objects.h"
#include "play.h"

namespace shooter {

namespace {

// The ship starts centred, 100 px above the bottom edge: on the 800 by 600 display that is (400,
// 500).
constexpr int kShipAboveBottom = 100;

}  // namespace

void ResetGame() {
    health = kFullHealth;
    power = 0;
    score = 0;
    // Counting from now, the first volley has to wait one fire delay.
    lastShotTime = fw::MilliSecs();
    gameOver = 0;
    nextPickupTime = ClockAt(
        fw::MilliSecs(), kPickupDelayMs * fw::Rnd(kPickupDelayFactorMin, kPickupDelayFactorMax));
    playerX = static_cast<float>(fw::GraphicsWidth() / 2);
    playerY = static_cast<float>(fw::GraphicsHeight() - kShipAboveBottom);
    // Puts the pointer on the ship so the easing in play does not pull it toward an old pointer
    // position.
    fw::MoveMouse(static_cast<int>(playerX), static_cast<int>(playerY));
    for (const auto& pattern : TPattern::list())
        pattern->nextSpawnTime = 0;
    // Only live objects go; the patterns and blueprints loaded at start-up stay.
    TShot::list().Clear();
    TEnemy::list().Clear();
    TExplosion::list().Clear();
    THealthPickup::list().Clear();
}

}  // namespace shooter
