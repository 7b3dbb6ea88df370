// Runs play code inside a headless run with the display open, small test pictures and fresh
// globals, in a temporary working folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "fw/fw.h"
#include "objects.h"

namespace shooter::test {

// Sizes of the test pictures.
constexpr int kShipW = 97, kShipH = 66;
constexpr int kEnemySize = 40;
constexpr int kPickupSize = 50;
constexpr int kExplosionSize = 40;
constexpr int kLaserW = 4;
constexpr int kLaserH[3] = {20, 16, 24};

// An opaque image, every frame filled with colour (0xAARRGGBB) + frame (so frames differ).
fw::Image SolidImage(int width, int height, int frames = 1, uint32_t argb = 0xFFFFFFFF);

// Runs body headless with an 800 x 600 display, the test pictures in the picture globals,
// fireDelays 100, every global and list fresh, a new game state (health 1000, ship at (400, 500)
// with the pointer on it, frame 6, frameTime 0) and the clock at clockStartMs. Fails the test when
// the run does not end normally.
void RunInPlay(const std::function<void()>& body, bool draw = true, int32_t clockStartMs = 100000);

// A blueprint with the test enemy picture (kEnemySize square, opaque).
std::shared_ptr<shooter::TBlueprint> MakeBlueprint(int32_t hitPoints, int32_t ramDamage = 0,
                                                   int32_t weapon = 0, int32_t scoreValue = 0);
// A live enemy of the kind at (x, y) with full hit points, its next volley far off.
std::shared_ptr<shooter::TEnemy> AddEnemy(const std::shared_ptr<shooter::TBlueprint>& kind, float x,
                                          float y);
// A shot with the laser picture of level 0, no speed, at (x, y).
std::shared_ptr<shooter::TShot> AddShot(float x, float y, int32_t damage,
                                        const std::shared_ptr<shooter::TEnemy>& owner = nullptr);

}  // namespace shooter::test
