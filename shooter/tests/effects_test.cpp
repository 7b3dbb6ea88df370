// Explosions (expiry, drift, fade, growth) and health pickups (animation, collection, leaving).
#include <gtest/gtest.h>

#include <cstdint>

#include "effects.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "fw/headless.h"
#include "game_pictures.h"
#include "game_state.h"
#include "objects.h"
#include "play_fixture.h"
#include "program.h"

namespace {

using namespace shooter;
using shooter::test::RunInPlay;

// Width of the lit run through the frame's row y around x, and the brightness at its middle.
struct LitSpan {
    int width;
    int level;
};

// Walks left and right from x while each neighbour's low byte is above 60, stopping at columns 0
// and 799. The width counts only when the pixel at x is itself lit, so a dark centre gives width 0
// even if its neighbours are lit. The level is the low byte at x whether lit or not.
LitSpan LitRun(int x, int y) {
    int left = x, right = x;
    while (left > 0 && (fw::headless::Pixel(left - 1, y) & 0xFF) > 60)
        --left;
    while (right < 799 && (fw::headless::Pixel(right + 1, y) & 0xFF) > 60)
        ++right;
    const int width = (fw::headless::Pixel(x, y) & 0xFF) > 60 ? right - left + 1 : 0;
    return {width, static_cast<int>(fw::headless::Pixel(x, y) & 0xFF)};
}

// Each case ages one explosion with AdvanceClock, runs a single 16 ms update and reads the lit run
// on its centre row. Brightness falls with age and width grows, kind 1 faster than kind 0 (100 px
// against 60 at 1000 ms). At 2000 ms nothing is lit, yet the explosion is still listed.
TEST(Explosions, FadeAndGrowOverTheirLife) {
    struct Case {
        int kind;
        int ageMs;
        int level;  // brightness of the white picture on black
        int width;  // 40 px picture scaled
    };
    // The tolerances of 3 levels and 2 px allow for rounding in the drawn, scaled picture.
    const Case cases[] = {{0, 0, 255, 40},     {1, 0, 255, 40},   {0, 1000, 128, 60},
                          {1, 1000, 128, 100}, {0, 500, 191, 50}, {0, 2000, 0, 0},
                          {1, 2000, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.ageMs << " ms");
        RunInPlay([&] {
            auto explosion = TExplosion::Create();
            explosion->x = 400;
            explosion->y = 300;
            explosion->kind = c.kind;
            fw::headless::AdvanceClock(c.ageMs);
            frameTime = 16;
            fw::Cls();
            UpdateExplosions();
            fw::Flip(0);
            EXPECT_EQ(TExplosion::list().Count(), 1);
            // The explosion drifts 2 px down in a 16 ms frame, so the run is read on row 302
            // rather than 300.
            EXPECT_FLOAT_EQ(explosion->y, 302);
            const LitSpan run = LitRun(400, 302);
            EXPECT_NEAR(run.level, c.level, 3);
            EXPECT_NEAR(run.width, c.width, 2);
            float sx = 0, sy = 0;
            // Scale and alpha must both be back at 1 after the update, so later drawing is neither
            // scaled nor faded.
            fw::GetScale(sx, sy);
            EXPECT_EQ(sx, 1.0f);
            EXPECT_EQ(sy, 1.0f);
            EXPECT_EQ(fw::GetAlpha(), 1.0);
        });
    }
}

// One millisecond past the 2000 ms at which the explosion is still listed, the update removes it
// and draws nothing at its centre.
TEST(Explosions, ExpireUndrawnPastTheirEnd) {
    RunInPlay([] {
        auto explosion = TExplosion::Create();
        explosion->x = 400;
        explosion->y = 300;
        fw::headless::AdvanceClock(2001);
        fw::Cls();
        UpdateExplosions();
        fw::Flip(0);
        EXPECT_EQ(TExplosion::list().Count(), 0);
        EXPECT_EQ(fw::headless::Pixel(400, 300), 0u);
    });
}

// With no explosion alive, the update still resets scale 3 and alpha 0.2 back to 1, so the reset
// does not depend on an explosion being drawn.
TEST(Explosions, StateRestoredWithNoneAlive) {
    RunInPlay([] {
        fw::SetScale(3, 3);
        fw::SetAlpha(0.2);
        UpdateExplosions();
        float sx = 0, sy = 0;
        fw::GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(fw::GetAlpha(), 1.0);
    });
}

// Health rises by 100, capped at 1000 (950 gives 1000, 500 gives 600), score rises by 1000 from 5,
// and the collected pickup is removed.
TEST(Pickups, CollectedByTheLiveShip) {
    struct Case {
        int32_t health;
        int32_t expect;
    };
    for (const Case& c : {Case{950, 1000}, Case{1000, 1000}, Case{500, 600}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.health);
        RunInPlay([&] {
            health = c.health;
            score = 5;
            auto pickup = THealthPickup::Create();
            pickup->x = playerX + 72;  // one column of the 50 px pickup on the 97 px ship
            pickup->y = playerY;
            UpdatePickups();
            EXPECT_EQ(health, c.expect);
            EXPECT_EQ(score, 1005);
            EXPECT_EQ(THealthPickup::list().Count(), 0);
        });
    }
}

// The 1000 points overflow INT32_MAX - 499 by 501, which wraps to INT32_MIN + 500 rather than
// being undefined.
TEST(Pickups, ScoreWrapsAtTheIntegerEnd) {
    RunInPlay([] {
        score = INT32_MAX - 499;
        auto pickup = THealthPickup::Create();
        pickup->x = playerX;
        pickup->y = playerY;
        UpdatePickups();
        EXPECT_EQ(score, INT32_MIN + 500);
        EXPECT_EQ(THealthPickup::list().Count(), 0);
    });
}

TEST(Pickups, ContactTestedWithFrameZeroWhateverIsShown) {
    RunInPlay(
        [] {
            // Only frame 0 has solid pixels; frame 3 is the one shown at this clock.
            healthImage =
                fw::CreateImage(shooter::test::kPickupSize, shooter::test::kPickupSize, 9);
            // Only frame 0 is locked and filled with ~0u, every bit set; the other eight frames
            // keep whatever CreateImage gave them.
            fw::TPixmap pixmap = fw::LockImage(healthImage, 0);
            for (int y = 0; y < shooter::test::kPickupSize; ++y) {
                for (int x = 0; x < shooter::test::kPickupSize; ++x)
                    fw::WritePixel(pixmap, x, y, ~0u);
            }
            fw::UnlockImage(healthImage, 0);
            health = 500;
            auto pickup = THealthPickup::Create();
            pickup->x = playerX;
            pickup->y = playerY;
            UpdatePickups();
            EXPECT_EQ(health, 600);
            EXPECT_EQ(THealthPickup::list().Count(), 0);
        },
        true, 100350);
}

// Two separate plays. After game over, a pickup on the ship is neither collected nor removed, and
// score stays 0. At 73 px to the right it misses by one column, whereas 72 px is collected in the
// test above.
TEST(Pickups, NotCollectedAfterGameOverOrOutOfReach) {
    RunInPlay([] {
        gameOver = 1;
        health = 0;
        auto pickup = THealthPickup::Create();
        pickup->x = playerX;
        pickup->y = playerY;
        UpdatePickups();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(THealthPickup::list().Count(), 1);
    });
    RunInPlay([] {
        health = 500;
        auto pickup = THealthPickup::Create();
        pickup->x = playerX + 73;  // one column short of the ship
        pickup->y = playerY;
        UpdatePickups();
        EXPECT_EQ(health, 500);
        EXPECT_EQ(THealthPickup::list().Count(), 1);
    });
}

// With frameTime 8 the pickup drifts 1 px down. It stays while any of its rows lies in the field,
// here rows -400 to 599. For example, -426 drifts to -425 and covers -450 to -401, so it goes. 623
// drifts to 624 and still covers row 599, so it stays.
TEST(Pickups, DriftAndLeaveTheField) {
    struct Case {
        float y;
        bool stays;
    };
    // The 50 px pickup covers y - 25 to y + 24 after a 1 px drift.
    for (const Case& c : {Case{-50, true}, Case{-425, true}, Case{-426, false}, Case{623, true},
                          Case{624, false}}) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        RunInPlay([&] {
            frameTime = 8;
            auto pickup = THealthPickup::Create();
            pickup->x = 100;
            pickup->y = c.y;
            UpdatePickups();
            EXPECT_FLOAT_EQ(pickup->y, c.y + 1);
            EXPECT_EQ(THealthPickup::list().Count(), c.stays ? 1 : 0);
        });
    }
}

// The frame follows floor(clock / 100) mod 9. So 850 gives 8 and 900 wraps to 0. For negative
// clocks, -1 floors to -1, which mod 9 is 8, and -101 floors to -2, giving 7. At the integer ends,
// INT32_MAX gives 21474836 mod 9 = 8.
TEST(Pickups, SharedAnimationFrameFromTheClock) {
    struct Case {
        int32_t clock;
        int frame;
    };
    // Negative clocks: floored division and modulo keep the frame in 0 to 8.
    const Case cases[] = {{0, 0},    {99, 0},   {100, 1},        {850, 8},
                          {900, 0},  {999, 0},  {-1, 8},         {-100, 8},
                          {-101, 7}, {-900, 0}, {2147483647, 8}, {-2147483647 - 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock);
        RunInPlay(
            [&] {
                // Two pickups far apart must show the same frame at the same clock.
                for (float x : {100.0f, 600.0f}) {
                    auto pickup = THealthPickup::Create();
                    pickup->x = x;
                    pickup->y = 300;
                }
                fw::Cls();
                UpdatePickups();
                fw::Flip(0);
                // Frame f of the test picture is 0xFF00C000 + f.
                EXPECT_EQ(fw::headless::Pixel(100, 300), 0x00C000u + c.frame);
                EXPECT_EQ(fw::headless::Pixel(600, 300), 0x00C000u + c.frame);
            },
            true, c.clock);
    }
}

}  // namespace
