// The shooter's rules and limits, each stated once: the game, the content generator and the tests
// all take them from here.
#pragma once

#include <array>
#include <cstdint>

namespace shooter {

// The screens, as the value of gameState.
enum Screen : uint8_t { kTitleScreen = 1, kInfoScreen = 2, kPlayScreen = 3 };

// Health of a new game, and the most a pickup can heal to; the health bar's full length.
inline constexpr int32_t kFullHealth = 1000;
// The most weapon power kills can raise; the power bar's full length and the strongest volley.
inline constexpr float kMaxPower = 3000.0f;
// Weapons and volley levels run 0 to this; a blueprint with another weapon is refused at load.
inline constexpr int32_t kLastWeapon = 2;
// Ms between volleys, by weapon level: the player's least wait between shots, and the unit of an
// enemy's wait.
inline constexpr std::array<int32_t, kLastWeapon + 1> kFireDelays = {100, 100, 100};

// The frame-timer rate when settings.ini gives none that can tick.
inline constexpr int32_t kDefaultFrameRate = 60;

// The cells of the ship's strip, one per angle of bank; kLevelFrame is level flight.
inline constexpr int kShipCellWidth = 97, kShipCellHeight = 66, kShipFrames = 13;
inline constexpr int kLevelFrame = 6;
// The health pickup's strip: square cells, one loop of its animation.
inline constexpr int kPickupCellSize = 50, kPickupFrames = 9;

// An explosion's life in ms, over which it fades out and grows.
inline constexpr int32_t kExplosionLifeMs = 2000;
// The wait in ms for the next health pickup, times a factor drawn from the range below.
inline constexpr double kPickupDelayMs = 5000;
inline constexpr double kPickupDelayFactorMin = 0.7, kPickupDelayFactorMax = 3;

// The score's top edge, right-aligned at the top of the info and play screens.
inline constexpr int32_t kScoreY = 20;

}  // namespace shooter
