// The play frame: pointer clamp, easing and bank frame, firing, waves by score, game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frame_time.h"
#include "fw/fw.h"
#include "fw/headless.h"
#include "game_state.h"
#include "integers.h"
#include "objects.h"
#include "play.h"
#include "play_fixture.h"
#include "program.h"
#include "settings.h"

namespace {

using namespace shooter;
using shooter::test::RunInPlay;

// One frame of a given length; the ship's position is compared exactly.
struct EaseCase {
    const char* name;
    int pointerX, pointerY;
    float shipX, shipY;
    float frameMs;
    int expectPointerX, expectPointerY;
    int expectFrame;
    float expectShipX, expectShipY;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, ClampsPointerEasesShipAndBanks) {
    const EaseCase& c = GetParam();
    RunInPlay([&] {
        playerX = c.shipX;
        playerY = c.shipY;
        frameTime = c.frameMs;
        fw::headless::MovePointer(c.pointerX, c.pointerY);
        UpdatePlay();
        EXPECT_EQ(fw::MouseX(), c.expectPointerX);
        EXPECT_EQ(fw::MouseY(), c.expectPointerY);
        EXPECT_EQ(playerFrame, c.expectFrame);
        EXPECT_EQ(playerX, c.expectShipX);
        EXPECT_EQ(playerY, c.expectShipY);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Play, EasingTest,
    ::testing::Values(
        // Beyond a corner the pointer is moved twice; the ship sits on the corner already.
        EaseCase{"CornerMovedTwice", 799, 0, 750, 33, 16, 750, 33, 6, 750, 33},
        EaseCase{"OnTheBoundsNotMoved", 50, 567, 50, 567, 16, 50, 567, 6, 50, 567},
        // 300 px away: the step is capped at frameTime px and the bank is full.
        EaseCase{"FarRightCapped", 700, 500, 400, 500, 16, 700, 500, 11, 416, 500},
        EaseCase{"FarLeftCapped", 100, 500, 400, 500, 16, 100, 500, 1, 384, 500},
        EaseCase{"SlightRightLevel", 410, 500, 400, 500, 16, 410, 500, 6, 400.8f, 500},
        EaseCase{"SlowRightStillLevel", 430, 500, 400, 500, 16, 430, 500, 6, 402.4f, 500},
        EaseCase{"SlowLeftBanks", 370, 500, 400, 500, 16, 370, 500, 5, 397.6f, 500},
        // dx of exactly 1 is kept, so the bank shows.
        EaseCase{"LeftAtOneBanks", 380, 500, 400, 500, 16, 380, 500, 5, 398.4f, 500},
        EaseCase{"RightBanksAtTwo", 440, 500, 400, 500, 16, 440, 500, 7, 403.2f, 500},
        EaseCase{"NoTimeNoMove", 700, 100, 400, 500, 0, 700, 100, 11, 400, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// The ship never steps past the pointer. From (400, 300), x 300 px from the pointer (capped at
// frameTime px), y 100 px (half of it per 100 ms). Below 200 ms the step falls short; at 200 it
// reaches the pointer on y; beyond, the ship waits on the pointer. The bank still shows the
// capped step.
INSTANTIATE_TEST_SUITE_P(
    LongPass, EasingTest,
    ::testing::Values(
        EaseCase{"RightDown16", 700, 400, 400, 300, 16, 700, 400, 11, 416, 308},
        EaseCase{"RightDown199", 700, 400, 400, 300, 199, 700, 400, 11, 599, 399.5f},
        EaseCase{"RightDown200", 700, 400, 400, 300, 200, 700, 400, 11, 600, 400},
        EaseCase{"RightDown5000", 700, 400, 400, 300, 5000, 700, 400, 11, 700, 400},
        EaseCase{"RightDown30000", 700, 400, 400, 300, 30000, 700, 400, 11, 700, 400},
        EaseCase{"LeftUp16", 100, 200, 400, 300, 16, 100, 200, 1, 384, 292},
        EaseCase{"LeftUp199", 100, 200, 400, 300, 199, 100, 200, 1, 201, 200.5f},
        EaseCase{"LeftUp200", 100, 200, 400, 300, 200, 100, 200, 1, 200, 200},
        EaseCase{"LeftUp5000", 100, 200, 400, 300, 5000, 100, 200, 1, 100, 200},
        EaseCase{"LeftUp30000", 100, 200, 400, 300, 30000, 100, 200, 1, 100, 200},
        // At exactly 200 ms the rounded step can overshoot by a few thousandths of a pixel.
        EaseCase{"LeftRoundingAt200", 52, 300, 140.129822f, 300, 200, 52, 300, 3, 52, 300},
        EaseCase{"RightRoundingAt200", 59, 300, -46.5644073f, 300, 200, 59, 300, 8, 59, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// Three frames: at lastShotTime + firstAt (with the presses), then secondAt later, then 150 ms
// after that, the last two without new presses. Volleys counted after each frame.
struct FireCase {
    const char* name;
    int firstAt;
    bool left, right;
    int secondAt;
    int expect[3];
};

void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

class FireDelayTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(FireDelayTest, PressesReadBeforeTheDelay) {
    const FireCase& c = GetParam();
    RunInPlay([&] {
        const int32_t start = lastShotTime;
        fw::headless::SetClock(start + c.firstAt);
        if (c.left) fw::headless::Click(1);
        if (c.right) fw::headless::Click(2);
        UpdatePlay();
        EXPECT_EQ(TShot::list().Count(), c.expect[0]);
        if (c.expect[0] > 0) {
            EXPECT_EQ(lastShotTime, start + c.firstAt);
        }
        fw::headless::AdvanceClock(c.secondAt);
        UpdatePlay();
        EXPECT_EQ(TShot::list().Count(), c.expect[1]);
        fw::headless::AdvanceClock(150);
        UpdatePlay();
        EXPECT_EQ(TShot::list().Count(), c.expect[2]);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Play, FireDelayTest,
    ::testing::Values(FireCase{"LeftAtExactlyTheDelayIsLost", 100, true, false, 1, {0, 0, 0}},
                      FireCase{"LeftAfterTheDelayFires", 101, true, false, 101, {1, 1, 1}},
                      FireCase{"RightAfterTheDelayFires", 101, false, true, 101, {1, 1, 1}},
                      // The right press stays counted and fires in a frame past the delay...
                      FireCase{"BothButtonsRightKept", 101, true, true, 101, {1, 2, 2}},
                      // ... or is consumed without effect by a frame within it.
                      FireCase{"BothButtonsRightConsumed", 101, true, true, 50, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FireDelaySlot, FollowsPowerAfterTheDrain) {
    struct Case {
        float power;
        float frameMs;
        int at;
        bool fires;
    };
    // Delays 100, 200, 300 make the slot visible.
    const Case cases[] = {
        {1499.9f, 0, 101, true}, {1500, 0, 101, false}, {1500, 0, 201, true},
        {2999.9f, 0, 201, true}, {3000, 0, 201, false}, {3000, 0, 301, true},
        {3000, 10, 201, true},  // drained to 2999 before the slot is taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << " at +" << c.at);
        RunInPlay([&] {
            fireDelays = {100, 200, 300};
            power = c.power;
            frameTime = c.frameMs;
            fw::headless::SetClock(lastShotTime + c.at);
            fw::headless::Click(1);
            UpdatePlay();
            EXPECT_EQ(TShot::list().Count() > 0, c.fires);
        });
    }
}

TEST(PowerDrain, NeverBelowZero) {
    RunInPlay([] {
        power = 10;
        frameTime = 200;
        UpdatePlay();
        EXPECT_EQ(power, 0.0f);
        power = 3000;
        frameTime = 16;
        UpdatePlay();
        EXPECT_FLOAT_EQ(power, 3000 - 1.6f);
    });
}

std::shared_ptr<TPattern> AddPattern(int32_t minScore, int32_t maxScore, int32_t interval,
                                     float spread) {
    auto pattern = TPattern::Create();
    pattern->minScore = minScore;
    pattern->maxScore = maxScore;
    pattern->interval = interval;
    pattern->spread = spread;
    return pattern;
}

TEST(Waves, ActiveByScoreBoundsIncluded) {
    struct Case {
        int32_t minScore, maxScore, score;
        bool active;
    };
    const Case cases[] = {{0, -1, 0, true},         {0, 500, 500, true},    {0, 500, 501, false},
                          {2000, -1, 1999, false},  {2000, -1, 2000, true}, {100, 200, 99, false},
                          {2000, -1, 2000000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minScore << ".." << c.maxScore << " at " << c.score);
        RunInPlay([&] {
            auto pattern = AddPattern(c.minScore, c.maxScore, 1000, 3);
            score = c.score;
            fw::ResetRnd();
            const int32_t clock = fw::MilliSecs();
            UpdatePlay();
            if (c.active) {
                fw::ResetRnd();
                const double r = fw::Rnd(1, 3);
                EXPECT_EQ(pattern->nextSpawnTime, static_cast<int32_t>(clock + 1000 * r));
            } else {
                EXPECT_EQ(pattern->nextSpawnTime, 0);
            }
        });
    }
}

TEST(Waves, InactivePatternKeepsItsPendingWave) {
    RunInPlay([] {
        auto kind = shooter::test::MakeBlueprint(10);
        auto pattern = AddPattern(0, 500, 1000, 1);
        auto point = std::make_shared<TSpawnPoint>();
        point->blueprint = kind;
        point->x = 400;
        point->y = 100;
        pattern->spawnPoints->AddLast(point);
        score = 501;
        const int32_t due = fw::MilliSecs() - 5;
        pattern->nextSpawnTime = due;
        UpdatePlay();
        EXPECT_EQ(TEnemy::list().Count(), 0);
        EXPECT_EQ(pattern->nextSpawnTime, due);
        score = 500;  // active again: the pending wave comes at once
        UpdatePlay();
        EXPECT_EQ(TEnemy::list().Count(), 1);
        EXPECT_EQ(pattern->nextSpawnTime, fw::MilliSecs() + 1000);
    });
}

TEST(Waves, PickupScoreCountsInTheSameFrameAKillOnlyInTheNext) {
    RunInPlay([] {
        auto pattern = AddPattern(2000, -1, 1000, 1);
        score = 1500;
        auto pickup = THealthPickup::Create();
        pickup->x = playerX;
        pickup->y = playerY;
        UpdatePlay();
        EXPECT_EQ(score, 2500);
        EXPECT_EQ(pattern->nextSpawnTime, fw::MilliSecs() + 1000);
    });
    RunInPlay([] {
        auto pattern = AddPattern(2000, -1, 1000, 1);
        score = 1500;
        auto enemy = shooter::test::AddEnemy(shooter::test::MakeBlueprint(1, 0, 0, 1000), 400, 200);
        shooter::test::AddShot(400, 200, 30);
        UpdatePlay();
        EXPECT_EQ(score, 2500);
        EXPECT_EQ(pattern->nextSpawnTime, 0);
        UpdatePlay();
        EXPECT_EQ(pattern->nextSpawnTime, fw::MilliSecs() + 1000);
    });
}

TEST(Pickups, ScheduledWhileAliveAndAfterDeath) {
    for (uint8_t over : {uint8_t{0}, uint8_t{1}}) {
        RunInPlay([&] {
            gameOver = over;
            nextPickupTime = fw::MilliSecs() - 1;
            fw::ResetRnd();
            const int32_t clock = fw::MilliSecs();
            UpdatePlay();
            ASSERT_EQ(THealthPickup::list().Count(), 1);
            // The pickup's x is drawn first, then the interval.
            fw::ResetRnd();
            const double x = 25 + fw::Rnd(0, 1) * 750;
            const double r = fw::Rnd(0.7, 3);
            EXPECT_FLOAT_EQ(THealthPickup::list().FirstLink()->Value()->x, static_cast<float>(x));
            EXPECT_EQ(nextPickupTime, static_cast<int32_t>(clock + 5000 * r));
        });
    }
}

TEST(ClockWrap, SchedulesHoldAcrossTheWrap) {
    const int32_t start = 2147483647 - 50;
    RunInPlay(
        [&] {
            auto explosion = TExplosion::Create();  // ends after the wrap
            nextPickupTime = WrapAdd(start, 50);
            fw::headless::SetClock(WrapAdd(start, 101));
            ASSERT_LT(fw::MilliSecs(), 0);
            fw::headless::Click(1);
            UpdatePlay();
            EXPECT_EQ(TShot::list().Count(), 1);
            EXPECT_EQ(THealthPickup::list().Count(), 1);
            EXPECT_EQ(TExplosion::list().Count(), 1);
            EXPECT_EQ(lastShotTime, WrapAdd(start, 101));
            fw::headless::SetClock(WrapAdd(start, 2001));
            UpdatePlay();
            EXPECT_EQ(TExplosion::list().Count(), 0);
        },
        true, start);
}

TEST(Escape, BackToTitleFiringNothing) {
    RunInPlay([] {
        fw::headless::SetClock(lastShotTime + 500);
        fw::headless::Click(1);
        fw::headless::TapKey(fw::KEY_ESCAPE);
        score = 700;
        UpdatePlay();
        EXPECT_EQ(gameState, 1);
        EXPECT_EQ(TShot::list().Count(), 0);
        EXPECT_EQ(highScore, 0);
        EXPECT_FALSE(std::filesystem::exists("score.txt"));
    });
}

TEST(GameOver, PictureReplacesTheBarsAndTheShipIsGone) {
    RunInPlay([] {
        fw::SetClsColor(0, 0, 0);
        fw::Cls();
        KillPlayer();
        fw::headless::SetClock(fw::MilliSecs() + 2500);  // past the player's explosion
        fw::headless::Click(1);
        fw::Cls();
        UpdatePlay();
        fw::Flip(0);
        EXPECT_EQ(TShot::list().Count(), 0);  // no firing after the death
        // The game-over picture at the centre, in its own colour.
        EXPECT_EQ(fw::headless::Pixel(400, 300), 0xC00000u);
        EXPECT_EQ(fw::headless::Pixel(400, 500), 0u);  // no ship
    });
}

TEST(KillPlayer, EndsTheGameOnceAndSavesTheBest) {
    RunInPlay([] {
        score = 1234;
        health = -50;
        playerX = 321;
        playerY = 456;
        KillPlayer();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(gameOver, 1);
        EXPECT_EQ(highScore, 1234);
        ASSERT_EQ(TExplosion::list().Count(), 1);
        const auto explosion = TExplosion::list().FirstLink()->Value();
        EXPECT_EQ(explosion->kind, 1);
        EXPECT_EQ(explosion->x, 321);
        EXPECT_EQ(explosion->y, 456);
        EXPECT_EQ(std::filesystem::file_size("score.txt"), 4u);
    });
}

TEST(PlayDrawing, ShipGuideAndScoreBackToFront) {
    RunInPlay([] {
        score = 12345;
        fw::headless::MovePointer(600, 200);  // dx capped at -10: frame 11
        // An enemy half over the pointer is drawn over the faint copy of the ship there.
        shooter::test::AddEnemy(shooter::test::MakeBlueprint(10), 630, 200);
        fw::Cls();
        UpdatePlay();
        fw::Flip(0);
        // The ship in frame 11 at full alpha (test picture colour 0x8080F0 + frame).
        EXPECT_EQ(fw::headless::Pixel(400, 520), 0x8080FBu);
        // The guide line and the copy of the ship at the pointer, at alpha 0.25 over black.
        EXPECT_EQ(fw::headless::Pixel(500, 350), 0x404040u);
        const uint32_t copy = fw::headless::Pixel(580, 200);
        EXPECT_NEAR(static_cast<int>(copy >> 16), 0x20, 1);
        EXPECT_NEAR(static_cast<int>(copy & 0xFF), 0x3F, 1);
        EXPECT_EQ(fw::headless::Pixel(620, 200), 0x40FF40u);
        // Five 10 px digits ending at the right edge, their handles at y 20.
        EXPECT_EQ(fw::headless::Pixel(745, 20), 0xFFFFFFu);
        EXPECT_EQ(fw::headless::Pixel(794, 20), 0xFFFFFFu);
        EXPECT_EQ(fw::headless::Pixel(744, 20), 0u);
        EXPECT_EQ(fw::headless::Pixel(795, 20), 0u);
        EXPECT_EQ(fw::GetAlpha(), 1.0);
    });
}

}  // namespace
