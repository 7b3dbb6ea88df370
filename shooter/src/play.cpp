// The play screen and the player's death.
#include "play.h"

#include <cmath>
#include <cstdint>

#include "clock.h"
#include "effects.h"
#include "enemies.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "objects.h"
#include "program.h"
#include "settings.h"
#include "shots.h"
#include "volleys.h"

namespace shooter {

namespace {

// The pointer's area during play.
constexpr int kPointerMinX = 50;
constexpr int kPointerMaxX = 750;
constexpr int kPointerMinY = 33;
constexpr int kPointerMaxY = 567;

constexpr float kEasing = 0.05f;     // share of the distance per 10 ms
constexpr float kMaxStep = 10.0f;    // cap of the eased step per axis
constexpr float kPowerDrain = 0.1f;  // per ms
constexpr float kGuideAlpha = 0.25f;

float Sign(float v) {
    if (v > 0) return 1.0f;
    if (v < 0) return -1.0f;
    return 0.0f;
}

void ClampPointer() {
    // Each test reads the pointer afresh, so a pointer beyond a corner ends on the corner.
    if (fw::MouseX() > kPointerMaxX) fw::MoveMouse(kPointerMaxX, fw::MouseY());
    if (fw::MouseX() < kPointerMinX) fw::MoveMouse(kPointerMinX, fw::MouseY());
    if (fw::MouseY() > kPointerMaxY) fw::MoveMouse(fw::MouseX(), kPointerMaxY);
    if (fw::MouseY() < kPointerMinY) fw::MoveMouse(fw::MouseX(), kPointerMinY);
}

// Moves pos toward target on one axis; gives the axis's step factor.
float EaseAxis(float& pos, float target) {
    float d = (pos - target) * kEasing;
    if (std::fabs(d) > kMaxStep) d = kMaxStep * Sign(d);
    const float eased = pos - d * frameTime / 10.0f;
    // Only a pass of 200 ms or more (a stall, a suspend) can step past the target, by up to
    // frameTime pixels and so off the screen; such a step stops on the target instead.
    const bool passed = (pos > target && eased < target) || (pos < target && eased > target);
    pos = passed ? target : eased;
    return d;
}

// Moves the ship toward the pointer; gives the horizontal step factor for the bank frame.
float EaseShip() {
    float dx = EaseAxis(playerX, static_cast<float>(fw::MouseX()));
    EaseAxis(playerY, static_cast<float>(fw::MouseY()));
    if (std::fabs(dx) < 1.0f) dx = 0.0f;
    return dx;
}

int FireDelay(int slot) {
    if (slot < 0) slot = 0;
    if (slot > kLastWeapon) slot = kLastWeapon;
    return fireDelays[static_cast<size_t>(slot)];
}

void UpdateShip(float dx) {
    playerFrame = static_cast<int32_t>(static_cast<float>(kLevelFrame) - dx / 10.0f * 5.0f);
    if (playerImage) fw::DrawImage(playerImage, playerX, playerY, playerFrame);

    power = power - kPowerDrain * frameTime;
    if (power < 0) power = 0;
    const int slot = static_cast<int>(power / kMaxPower * 2.0f);

    // The presses are read before the delay is tested: a click within the delay is lost.
    bool pressed = fw::MouseHit(1) != 0;
    if (!pressed) pressed = fw::MouseHit(2) != 0;
    if (pressed && ClockBefore(WrapAdd(lastShotTime, FireDelay(slot)), fw::MilliSecs())) {
        FireShot(nullptr);
        lastShotTime = fw::MilliSecs();
    }

    fw::SetAlpha(kGuideAlpha);
    fw::DrawLine(playerX, playerY, static_cast<float>(fw::MouseX()),
                 static_cast<float>(fw::MouseY()), true);
    if (playerImage) {
        fw::DrawImage(playerImage, static_cast<float>(fw::MouseX()),
                      static_cast<float>(fw::MouseY()), playerFrame);
    }
    fw::SetAlpha(1);
}

void SchedulePickups() {
    if (ClockBefore(nextPickupTime, fw::MilliSecs())) {
        THealthPickup::Create();
        nextPickupTime = ClockAt(fw::MilliSecs(), kPickupDelayMs * fw::Rnd(kPickupDelayFactorMin,
                                                                           kPickupDelayFactorMax));
    }
}

void UpdateWaves() {
    for (const auto& pattern : TPattern::list()) {
        const bool active =
            score >= pattern->minScore && (score <= pattern->maxScore || pattern->maxScore == -1);
        if (!active) continue;
        if (pattern->nextSpawnTime == 0) {
            pattern->nextSpawnTime =
                ClockAt(fw::MilliSecs(), static_cast<double>(pattern->interval) *
                                             fw::Rnd(1, static_cast<double>(pattern->spread)));
        }
        if (ClockBefore(pattern->nextSpawnTime, fw::MilliSecs())) pattern->Spawn();
    }
}

void DrawStatus() {
    if (gameOver == 0) {
        DrawHealthBar();
        DrawPowerBar();
    } else if (gameOverImage) {
        fw::DrawImage(gameOverImage, static_cast<float>(fw::GraphicsWidth() / 2),
                      static_cast<float>(fw::GraphicsHeight() / 2), 0);
    }
    const fw::String text = fw::StringFromInt(score);
    DrawNumber(text, fw::GraphicsWidth() - NumberWidth(text), kScoreY);
}

}  // namespace

void UpdatePlay() {
    ClampPointer();
    const float dx = EaseShip();
    if (fw::KeyHit(fw::KEY_ESCAPE) != 0) {
        gameState = kTitleScreen;
        fw::FlushMouse();
    }
    DrawStars();
    if (gameOver == 0) UpdateShip(dx);
    SchedulePickups();
    UpdatePickups();
    UpdateWaves();
    UpdateEnemies();
    UpdateShots();
    UpdateExplosions();
    DrawClouds();
    DrawStatus();
}

void KillPlayer() {
    health = 0;
    gameOver = 1;
    SaveHighScore();
    auto explosion = TExplosion::Create();
    explosion->x = playerX;
    explosion->y = playerY;
    explosion->kind = 1;
}

}  // namespace shooter
