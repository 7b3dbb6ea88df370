// Headless play fixture.
#include "play_fixture.h"

#include <gtest/gtest.h>

#include "frame_time.h"
#include "fw/headless.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "integers.h"
#include "program.h"
#include "settings.h"
#include "testsupport/scratch_folder.h"

namespace shooter::test {

using namespace shooter;

// Each frame is filled with argb plus the frame index, so frame 2 of 0xFF8080F0 reads 0xFF8080F2;
// the drawing test relies on this to tell which frame of the ship was drawn.
fw::Image SolidImage(int width, int height, int frames, uint32_t argb) {
    fw::Image image = fw::CreateImage(width, height, frames);
    for (int f = 0; f < frames; ++f) {
        // Pixels are written only between LockImage and UnlockImage of the same frame.
        fw::TPixmap pixmap = fw::LockImage(image, f);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                fw::WritePixel(pixmap, x, y, argb + static_cast<uint32_t>(f));
            }
        }
        fw::UnlockImage(image, f);
    }
    return image;
}

namespace {

void LoadTestPictures() {
    fw::AutoMidHandle(true);
    playerImage = SolidImage(kShipW, kShipH, kShipFrames, 0xFF8080F0);
    healthImage = SolidImage(kPickupSize, kPickupSize, kPickupFrames, 0xFF00C000);
    titleImage = SolidImage(8, 8);
    infoImage = SolidImage(8, 8);
    gameOverImage = SolidImage(200, 50, 1, 0xFFC00000);
    warningImage = SolidImage(8, 8);
    for (auto& digit : digitImages)
        digit = SolidImage(10, 16);
    explosionImages[0] = SolidImage(kExplosionSize, kExplosionSize);
    explosionImages[1] = SolidImage(kExplosionSize, kExplosionSize);
    starsImage = SolidImage(16, 16, 1, 0xFF000000);
    // Alpha 0, so under the alpha blend set later the clouds leave the pixel checks untouched.
    cloudImage = SolidImage(16, 16, 1, 0x00000000);
    for (size_t i = 0; i < laserImages.size(); ++i) {
        // One laser picture per level, each with its own height from kLaserH.
        laserImages[i] = SolidImage(kLaserW, kLaserH[i], 1, 0xFFFFFF00);
    }
    fieldImage = SolidImage(1000, 1000, 1, 0xFF000000);
    fw::SetImageHandle(fieldImage, 200, 400);
}

}  // namespace

// The globals are reset first, the display is opened before the pictures are made, and the play
// state is set last, so body always starts from the same frame.
void RunInPlay(const std::function<void()>& body, bool draw, int32_t clockStartMs) {
    // The best score is saved in the working folder.
    testsupport::ScratchFolder workDir("play-fixture", testsupport::ScratchFolder::Cwd::Enter);
    fw::headless::Options options;
    options.draw = draw;
    options.clockStartMs = clockStartMs;
    const fw::headless::Result result = fw::headless::Run(
        [&] {
            ResetAllGlobals();
            fw::Graphics(800, 600, 0, 60, 0);
            LoadTestPictures();
            fw::SetBlend(fw::ALPHABLEND);
            gameState = kPlayScreen;
            health = kFullHealth;
            // Fire delays count from this moment, which is why the tests set the clock relative to
            // lastShotTime.
            lastShotTime = fw::MilliSecs();
            // WrapAdd keeps the schedule valid when clockStartMs is near the top of int32_t, as in
            // the clock-wrap test.
            nextPickupTime = WrapAdd(fw::MilliSecs(), 1000000);  // no pickup unless a test asks
            playerX = 400;
            playerY = 500;
            playerFrame = kLevelFrame;
            frameTime = 0;
            // The pointer starts on the ship, so an UpdatePlay without pointer moves leaves the
            // ship still.
            fw::MoveMouse(400, 500);
            // Released inside the run, while the display that made their textures exists.
            struct Release {
                // The destructor also runs if body unwinds, so the pictures are always released
                // while the display still exists.
                ~Release() { ResetAllGlobals(); }
            } release;
            body();
        },
        options);
    EXPECT_EQ(result.status, 0) << result.message;
}

std::shared_ptr<TBlueprint> MakeBlueprint(int32_t hitPoints, int32_t ramDamage, int32_t weapon,
                                          int32_t scoreValue) {
    auto kind = std::make_shared<TBlueprint>();
    kind->name = "test";
    // Each call makes its own image, so blueprints never share one.
    kind->image = SolidImage(kEnemySize, kEnemySize, 1, 0xFF40FF40);
    kind->hitPoints = hitPoints;
    kind->ramDamage = ramDamage;
    kind->weapon = weapon;
    kind->scoreValue = scoreValue;
    return kind;
}

std::shared_ptr<TEnemy> AddEnemy(const std::shared_ptr<TBlueprint>& kind, float x, float y) {
    auto enemy = TEnemy::Create();
    enemy->blueprint = kind;
    // The enemy gets its own copy of the hit points, so damage to it leaves the blueprint
    // unchanged.
    enemy->hitPoints = kind->hitPoints;
    enemy->x = x;
    enemy->y = y;
    // The next volley is pushed a million milliseconds ahead, so the enemy does not fire during a
    // test.
    enemy->nextShotTime = WrapAdd(fw::MilliSecs(), 1000000);
    return enemy;
}

std::shared_ptr<TShot> AddShot(float x, float y, int32_t damage,
                               const std::shared_ptr<TEnemy>& owner) {
    auto shot = TShot::Create();
    shot->image = laserImages[0];
    shot->x = x;
    shot->y = y;
    shot->damage = damage;
    shot->owner = owner;
    return shot;
}

}  // namespace shooter::test
