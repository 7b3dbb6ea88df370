// Waves and enemies.
#include "enemies.h"

#include <cstddef>
#include <cstdint>

#include "clock.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "game_pictures.h"
#include "game_state.h"
#include "integers.h"
#include "objects.h"
#include "play.h"
#include "play_field.h"
#include "program.h"
#include "volleys.h"

namespace shooter {

namespace {

// First volley 5 to 10 fire delays after the wave, later ones 10 to 20 after the last.
constexpr double kFirstShotMin = 5, kFirstShotMax = 10;
constexpr double kNextShotMin = 10, kNextShotMax = 20;

// The fire delay of a blueprint's weapon, which the loader keeps within the table.
double FireDelay(const TBlueprint& blueprint) {
    return static_cast<double>(fireDelays[static_cast<size_t>(blueprint.weapon)]);
}

// Green and blue of the tint: 255 unhurt, falling with the hit points left.
int Tint(const TEnemy& enemy) {
    // Guards against division by zero. For example, 5 of 10 hit points left gives 0.5 × 255,
    // truncated to 127.
    if (enemy.blueprint->hitPoints == 0) return 255;
    return static_cast<int>(static_cast<double>(enemy.hitPoints) /
                            static_cast<double>(enemy.blueprint->hitPoints) * 255.0);
}

bool Rams(const TEnemy& enemy) {
    return fw::ImagesCollide(enemy.blueprint->image, Int(enemy.x), Int(enemy.y), 0, playerImage,
                             Int(playerX), Int(playerY), playerFrame);
}

bool InField(const TEnemy& enemy) {
    return InPlayField(enemy.blueprint->image, enemy.x, enemy.y);
}

}  // namespace

void TPattern::Spawn() {
    // Every point makes an enemy, even one without a blueprint. That enemy has 0 hit points and a
    // due time of now, and UpdateEnemies removes it before it can fire.
    for (const auto& point : *spawnPoints) {
        auto enemy = TEnemy::Create();
        enemy->blueprint = point->blueprint;
        enemy->hitPoints = point->blueprint ? point->blueprint->hitPoints : 0;
        enemy->x = point->x;
        enemy->y = point->y;
        const double delay = point->blueprint ? FireDelay(*point->blueprint) : 0.0;
        // With a 100 ms fire delay, the first volley comes 500 to 1000 ms after spawning.
        enemy->nextShotTime =
            ClockAt(fw::MilliSecs(), delay * fw::Rnd(kFirstShotMin, kFirstShotMax));
    }
    // The next wave waits interval times a draw from 1 to spread. For example, an interval of 2000
    // with a spread of 3 gives 2000 to 6000 ms.
    nextSpawnTime = ClockAt(
        fw::MilliSecs(), static_cast<double>(interval) * fw::Rnd(1, static_cast<double>(spread)));
}

void UpdateEnemies() {
    auto& enemies = TEnemy::list();
    for (const auto& enemy : enemies) {
        // A null blueprint is dropped before the dereference below.
        if (!enemy->blueprint) {
            enemies.Remove(enemy);
            continue;
        }
        const TBlueprint& kind = *enemy->blueprint;
        // The scroll and the blueprint's own velocity are both per ms, scaled by frameTime.
        enemy->y += scrollSpeed * frameTime;
        enemy->x += kind.vx * frameTime;
        enemy->y += kind.vy * frameTime;

        // Red stays full while green and blue fall, so a damaged enemy reddens.
        const int c = Tint(*enemy);
        fw::SetColor(255, c, c);
        if (kind.image) fw::DrawImage(kind.image, enemy->x, enemy->y, 0);

        // The next shot is timed from now, not from the due time, so a late frame fires once
        // instead of catching up.
        if (ClockBefore(enemy->nextShotTime, fw::MilliSecs())) {
            FireShot(enemy);
            enemy->nextShotTime =
                ClockAt(fw::MilliSecs(), FireDelay(kind) * fw::Rnd(kNextShotMin, kNextShotMax));
        }

        // A ram costs the blueprint's ram damage, kills the player at 0 or below and explodes the
        // enemy. The continue skips the field test for it.
        if (gameOver == 0 && Rams(*enemy)) {
            health = WrapSub(health, kind.ramDamage);
            if (health <= 0) KillPlayer();
            enemy->Explode();
            continue;
        }
        // An enemy that has left the play field is removed.
        if (!InField(*enemy)) enemies.Remove(enemy);
    }
}

}  // namespace shooter
