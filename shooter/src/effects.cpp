// Explosions and health pickups.
#include "effects.h"

#include <cstddef>
#include <cstdint>

#include "clock.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"
#include "integers.h"
#include "objects.h"
#include "play_field.h"

namespace shooter {

namespace {

// Scale is 1 plus growth times t, where t runs from 0 to 1 over the explosion's life.
constexpr float kEnemyGrowth = 1.0f;   // kind 0: scale 1 to 2
constexpr float kPlayerGrowth = 3.0f;  // kind 1: scale 1 to 4
// Nine frames of 100 ms each make a 900 ms loop.
constexpr int32_t kPickupFrameMs = 100;
// Healing is capped at kFullHealth when it is applied.
constexpr int32_t kPickupHealth = 100;
constexpr int32_t kPickupScore = 1000;

// The pickups' shared frame: floored division and modulo, so a negative clock stays in 0 to 8.
int32_t PickupFrame(int32_t ms) {
    int32_t step = ms / kPickupFrameMs;
    // Division truncates toward zero, so this floors it. For ms = -150, step goes from -1 to -2,
    // and (-2 % 9 + 9) % 9 gives 7.
    if (ms % kPickupFrameMs < 0) --step;
    return ((step % kPickupFrames) + kPickupFrames) % kPickupFrames;
}

}  // namespace

void UpdateExplosions() {
    auto& explosions = TExplosion::list();
    for (const auto& explosion : explosions) {
        // WrapSub keeps the expiry test correct across the clock's wrap. The continue keeps a
        // removed explosion from being drawn.
        if (WrapSub(explosion->endTime, fw::MilliSecs()) < 0) {
            explosions.Remove(explosion);
            continue;
        }
        explosion->y += scrollSpeed * frameTime;
        // With 1500 of the 2000 ms left, t = 0.25, alpha is 0.75, and the scale is 1.25 for an
        // enemy or 1.75 for the player.
        const float t = 1.0f - static_cast<float>(WrapSub(explosion->endTime, fw::MilliSecs())) /
                                   static_cast<float>(kExplosionLifeMs);
        fw::SetAlpha(1.0f - t);
        const float s = 1.0f + (explosion->kind == 1 ? kPlayerGrowth : kEnemyGrowth) * t;
        fw::SetScale(s, s);
        // Kind 1 draws entry 1, and every other kind draws entry 0.
        const std::size_t entry = explosion->kind == 1 ? 1 : 0;
        const fw::Image& image = explosionImages[entry];
        if (image) fw::DrawImage(image, explosion->x, explosion->y, 0);
    }
    // This restores scale and alpha so later drawing is neither faded nor grown; it runs even when
    // there are no explosions.
    fw::SetScale(1, 1);
    fw::SetAlpha(1);
}

void UpdatePickups() {
    auto& pickups = THealthPickup::list();
    for (const auto& pickup : pickups) {
        pickup->y += scrollSpeed * frameTime;
        // Every pickup takes its frame from the same clock, so they all animate in step.
        const int32_t frame = PickupFrame(fw::MilliSecs());
        if (healthImage) fw::DrawImage(healthImage, pickup->x, pickup->y, frame);

        // The test uses the pickup's frame 0 against the player's current frame, at positions
        // truncated by Int. No pickup is collected after game over.
        if (gameOver == 0 &&
            fw::ImagesCollide(healthImage, Int(pickup->x), Int(pickup->y), 0, playerImage,
                              Int(playerX), Int(playerY), playerFrame)) {
            // WrapAdd keeps the sum defined at the 32-bit limit, and the clamp follows.
            health = WrapAdd(health, kPickupHealth);
            if (health > kFullHealth) health = kFullHealth;
            score = WrapAdd(score, kPickupScore);
            pickups.Remove(pickup);
            continue;
        }
        // Only a pickup that was not collected gets here to be dropped off-field.
        if (!InPlayField(healthImage, pickup->x, pickup->y)) pickups.Remove(pickup);
    }
}

}  // namespace shooter
