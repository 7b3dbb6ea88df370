// Shots in flight and what they hit.
#include "shots.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame_time.h"
#include "fw/fw.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"
#include "integers.h"
#include "objects.h"
#include "play.h"
#include "play_field.h"

namespace shooter {

namespace {

constexpr float kKillPower = 200.0f;

bool HitsShip(const TShot& shot) {
    return fw::ImagesCollide(shot.image, Int(shot.x), Int(shot.y), 0, playerImage, Int(playerX),
                             Int(playerY), playerFrame);
}

bool InField(const TShot& shot) {
    return InPlayField(shot.image, shot.x, shot.y);
}

// A picture's screen box at a position, a little wider than the pixels the exact overlap test
// can place there (handles may be fractional), so that it never rejects a pair that would touch.
struct Box {
    int64_t left, top, right, bottom;
};

// An enemy as the player's shots see it during one update.
struct Target {
    std::shared_ptr<TEnemy> enemy;
    Box box;
    bool gone;
};

Box BoxOf(const fw::Image& image, int32_t x, int32_t y) {
    const int64_t left = int64_t{x} - static_cast<int64_t>(std::ceil(image->HandleX())) - 1;
    const int64_t top = int64_t{y} - static_cast<int64_t>(std::ceil(image->HandleY())) - 1;
    return {left, top, left + image->width + 3, top + image->height + 3};
}

// The live enemies in list order. Only this update removes enemies while it runs, and it marks
// the ones it removes, so the list need not be walked again for every shot.
class Targets {
  public:
    // At any scale but 1 the boxes do not hold and every enemy is tried.
    explicit Targets(bool unitScale) : unitScale_(unitScale) {}

    // The first enemy in list order that the shot overlaps takes the hit; false when none does.
    bool Hit(const TShot& shot) {
        if (!built_) Build();
        if (!shot.image) return false;
        const Box box = BoxOf(shot.image, Int(shot.x), Int(shot.y));
        for (Target& target : targets_) {
            if (target.gone) continue;
            const Box& other = target.box;
            if (unitScale_ && (box.right < other.left || other.right < box.left ||
                               box.bottom < other.top || other.bottom < box.top)) {
                continue;
            }
            TEnemy& enemy = *target.enemy;
            if (!fw::ImagesCollide(shot.image, Int(shot.x), Int(shot.y), 0, enemy.blueprint->image,
                                   Int(enemy.x), Int(enemy.y), 0)) {
                continue;
            }
            enemy.hitPoints = WrapSub(enemy.hitPoints, shot.damage);
            if (enemy.hitPoints <= 0) {
                target.gone = true;
                const int32_t reward = enemy.blueprint->scoreValue;
                enemy.Explode();
                score = WrapAdd(score, reward);
                power += kKillPower;
            }
            if (power > kMaxPower) power = kMaxPower;
            return true;
        }
        return false;
    }

  private:
    void Build() {
        built_ = true;
        for (const auto& enemy : TEnemy::list()) {
            // Without a picture an enemy overlaps nothing.
            if (!enemy->blueprint || !enemy->blueprint->image) continue;
            const Box box = BoxOf(enemy->blueprint->image, Int(enemy->x), Int(enemy->y));
            targets_.push_back({enemy, box, false});
        }
    }

    bool unitScale_;
    bool built_ = false;
    std::vector<Target> targets_;
};

}  // namespace

void UpdateShots() {
    fw::SetColor(255, 255, 255);
    fw::SetBlend(fw::LIGHTBLEND);
    float scaleX = 1, scaleY = 1;
    fw::GetScale(scaleX, scaleY);
    Targets targets(scaleX == 1.0f && scaleY == 1.0f);
    auto& shots = TShot::list();
    for (const auto& shot : shots) {
        shot->x += shot->vx * frameTime;
        shot->y += shot->vy * frameTime;
        if (shot->image) fw::DrawImage(shot->image, shot->x, shot->y, 0);

        if (shot->owner && gameOver == 0 && HitsShip(*shot)) {
            health = WrapSub(health, shot->damage);
            if (health <= 0) KillPlayer();
            shots.Remove(shot);
            continue;
        }
        if (!InField(*shot)) {
            shots.Remove(shot);
            continue;
        }
        if (!shot->owner && gameOver == 0 && targets.Hit(*shot)) shots.Remove(shot);
    }
    fw::SetBlend(fw::ALPHABLEND);
}

}  // namespace shooter
