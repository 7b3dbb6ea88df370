// Shots in flight and what they hit.
#include <cstdint>

#include "fw/fw.h"
#include "game_state.h"
#include "objects.h"
#include "play.h"
#include "program.h"
#include "updates.h"

namespace shooter {

namespace {

constexpr float kKillPower = 200.0f;
constexpr float kMaxPower = 3000.0f;

int32_t Int(float v) {
    return static_cast<int32_t>(v);
}

bool HitsShip(const TShot& shot) {
    return fw::ImagesCollide(shot.image, Int(shot.x), Int(shot.y), 0, playerImage, Int(playerX),
                             Int(playerY), playerFrame);
}

bool InField(const TShot& shot) {
    return fw::ImagesCollide(shot.image, Int(shot.x), Int(shot.y), 0, fieldImage, 0, 0, 0);
}

// The first enemy in list order that the shot overlaps takes the hit; false when none does.
bool HitEnemy(const TShot& shot) {
    for (const auto& enemy : TEnemy::list()) {
        if (!enemy->blueprint) continue;
        if (!fw::ImagesCollide(shot.image, Int(shot.x), Int(shot.y), 0, enemy->blueprint->image,
                               Int(enemy->x), Int(enemy->y), 0)) {
            continue;
        }
        enemy->hitPoints -= shot.damage;
        if (enemy->hitPoints <= 0) {
            const int32_t reward = enemy->blueprint->scoreValue;
            enemy->Explode();
            score += reward;
            power += kKillPower;
        }
        if (power > kMaxPower) power = kMaxPower;
        return true;
    }
    return false;
}

}  // namespace

void UpdateShots() {
    fw::SetColor(255, 255, 255);
    fw::SetBlend(fw::LIGHTBLEND);
    auto& shots = TShot::list();
    for (const auto& shot : shots) {
        shot->x += shot->vx * frameTime;
        shot->y += shot->vy * frameTime;
        if (shot->image) fw::DrawImage(shot->image, shot->x, shot->y, 0);

        if (shot->owner && gameOver == 0 && HitsShip(*shot)) {
            health -= shot->damage;
            if (health <= 0) KillPlayer();
            shots.Remove(shot);
            continue;
        }
        if (!InField(*shot)) {
            shots.Remove(shot);
            continue;
        }
        if (!shot->owner && gameOver == 0 && HitEnemy(*shot)) shots.Remove(shot);
    }
    fw::SetBlend(fw::ALPHABLEND);
}

}  // namespace shooter
