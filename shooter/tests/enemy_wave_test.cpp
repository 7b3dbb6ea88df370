// Waves and enemies: spawning, movement, tint, firing schedule, ramming and leaving the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "enemies.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "fw/headless.h"
#include "game_state.h"
#include "integers.h"
#include "objects.h"
#include "play_content.h"
#include "play_fixture.h"
#include "program.h"
#include "settings.h"
#include "setup_fixture.h"
#include "shots.h"

namespace {

using namespace shooter;
using shooter::test::AddEnemy;
using shooter::test::AddShot;
using shooter::test::MakeBlueprint;
using shooter::test::RunInPlay;

// Appends one spawn point of the given kind at (x, y) to the end of the pattern's point list.
void AddPoint(TPattern& pattern, const std::shared_ptr<TBlueprint>& kind, float x, float y) {
    auto point = std::make_shared<TSpawnPoint>();
    point->blueprint = kind;
    point->x = x;
    point->y = y;
    pattern.spawnPoints->AddLast(point);
}

// Kinds of the live explosions in list order, so a test can check both which explosions were made
// and in what order.
std::vector<int> ExplosionKinds() {
    std::vector<int> kinds;
    for (const auto& e : TExplosion::list())
        kinds.push_back(e->kind);
    return kinds;
}

// Spawn draws, for each point, a factor in [5, 10) that scales that kind's fire delay, then one
// factor in [1, spread) times the interval for the next wave. Resetting the generator and drawing
// the same three numbers reproduces the expected times: a's weapon 0 uses 100, b's weapon 2 uses
// 300.
TEST(Spawn, OneEnemyPerPointEachWithItsOwnFirstVolley) {
    RunInPlay([] {
        fireDelays = {100, 200, 300};
        auto pattern = TPattern::Create();
        pattern->interval = 1000;
        pattern->spread = 3;
        AddPoint(*pattern, MakeBlueprint(40, 0, 0), 100, -50);
        AddPoint(*pattern, MakeBlueprint(70, 0, 2), 300, -80);
        fw::ResetRnd();
        const int32_t clock = fw::MilliSecs();
        pattern->Spawn();

        fw::ResetRnd();
        const double first = fw::Rnd(5, 10), second = fw::Rnd(5, 10), wave = fw::Rnd(1, 3);
        ASSERT_EQ(TEnemy::list().Count(), 2);
        // a is taken off the list only to reach the second enemy; the test still holds a
        // reference, so a stays readable.
        auto a = TEnemy::list().FirstLink()->Value();
        TEnemy::list().Remove(a);
        auto b = TEnemy::list().FirstLink()->Value();
        EXPECT_EQ(a->x, 100);
        EXPECT_EQ(a->y, -50);
        EXPECT_EQ(a->hitPoints, 40);
        EXPECT_EQ(b->x, 300);
        EXPECT_EQ(b->hitPoints, 70);
        EXPECT_EQ(a->nextShotTime, static_cast<int32_t>(clock + 100 * first));
        EXPECT_EQ(b->nextShotTime, static_cast<int32_t>(clock + 300 * second));  // weapon 2
        EXPECT_EQ(pattern->nextSpawnTime, static_cast<int32_t>(clock + 1000 * wave));
    });
}

// With no spawn points no enemy is made, yet the next wave is still scheduled. A spread of 1 is
// expected to give exactly clock + 750.
TEST(Spawn, EmptyPatternStillSchedulesSpreadOneIsExact) {
    RunInPlay([] {
        auto pattern = TPattern::Create();
        pattern->interval = 750;
        pattern->spread = 1;
        pattern->Spawn();
        EXPECT_EQ(TEnemy::list().Count(), 0);
        EXPECT_EQ(pattern->nextSpawnTime, fw::MilliSecs() + 750);
    });
}

// The whole game over a minute of play with one pattern whose delay the clock cannot place ahead:
// the wave is scheduled once, as late as the clock allows, and never comes.
TEST(Waves, AnIntervalBeyondTheClockSendsNoWaveForAMinute) {
    const int32_t starts[] = {100000, INT32_MAX - 30000};  // the second minute crosses the wrap
    for (const int32_t start : starts) {
        SCOPED_TRACE(start);
        shooter::test::ProgramFolder folder;
        folder.Complete();
        folder.Write("Patterns/one.txt", "0\r\n-1\r\n2147483647\r\n2\r\ndart\r\n400\r\n-20\r\n");
        constexpr int kFirstPlay = 3;  // the frame after the info screen's click
        constexpr int kPlayFrames = 60 * 60;
        int enemyFrames = 0;
        std::set<int32_t> schedules;
        int32_t firstPlayClock = 0, lastPlayClock = 0;
        fw::headless::Options options;
        options.clockStartMs = start;
        options.draw = false;
        // Called at every flip with the frame number. The first two frames click through to play,
        // and returning false after 3600 play frames ends the run.
        options.onFlip = [&](int frame) {
            if (frame == 0) fw::headless::ClickAt(400, 300, 1);  // title to info
            if (frame == 1) fw::headless::Click(1);              // info to play
            if (frame < kFirstPlay) return true;
            if (frame == kFirstPlay) firstPlayClock = fw::MilliSecs();
            lastPlayClock = fw::MilliSecs();
            EXPECT_EQ(gameState, 3);
            if (!TEnemy::list().IsEmpty()) ++enemyFrames;
            for (const auto& pattern : TPattern::list())
                schedules.insert(pattern->nextSpawnTime);
            return frame < kFirstPlay + kPlayFrames;
        };
        const auto result = shooter::test::RunShooter(options);
        ASSERT_EQ(result.status, 0) << result.message;
        // WrapSub measures the elapsed time across the wrap. A last clock that has gone negative,
        // minus a start near INT32_MAX, still comes out at least 60000.
        EXPECT_GE(WrapSub(lastPlayClock, firstPlayClock), 60000);
        EXPECT_EQ(enemyFrames, 0);
        // Each wave sets a new time: one time all along means no wave was sent.
        EXPECT_EQ(schedules.size(), 1u);
        EXPECT_EQ(schedules.count(0), 0u);
    }
}

// At frameTime 10 an enemy moves by its own speed times 10, plus a downward scroll of 1.25 px. So
// 0.1 and 0.2 px/ms give 401 and 200 + 2 + 1.25 = 203.25, while the kind with no speed moves only
// by the scroll.
TEST(Enemies, MoveWithTheScrollAndTheirOwnSpeed) {
    RunInPlay([] {
        auto kind = MakeBlueprint(10);
        kind->vx = 0.1f;
        kind->vy = 0.2f;
        auto enemy = AddEnemy(kind, 400, 200);
        auto still = AddEnemy(MakeBlueprint(10), 100, 100);
        frameTime = 10;
        UpdateEnemies();
        EXPECT_FLOAT_EQ(enemy->x, 401);
        EXPECT_FLOAT_EQ(enemy->y, 203.25f);
        EXPECT_FLOAT_EQ(still->x, 100);
        EXPECT_FLOAT_EQ(still->y, 101.25f);
    });
}

// Red stays 255, and green and blue are 255 * left / full, truncated. So 2/3 gives 170, 50/100
// gives 127, 1/3 gives 85 and 1/100 gives 2. The colour is read after the update, so it is the one
// left set for the last enemy drawn.
TEST(Enemies, TintByHitPointsLeft) {
    struct Case {
        int32_t left, full;
        int c;
    };
    // A kind of 0 hit points is drawn untinted.
    const Case cases[] = {{100, 100, 255}, {2, 3, 170}, {50, 100, 127},
                          {1, 3, 85},      {1, 100, 2}, {0, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " / " << c.full);
        RunInPlay([&] {
            auto enemy = AddEnemy(MakeBlueprint(c.full), 400, 200);
            enemy->hitPoints = c.left;
            UpdateEnemies();
            int r = 0, g = 0, b = 0;
            fw::GetColor(r, g, b);
            EXPECT_EQ(r, 255);
            EXPECT_EQ(g, c.c);
            EXPECT_EQ(b, c.c);
        });
    }
}

// An enemy fires only when its due time is before the clock. The one at clock - 1 fires; the one
// at exactly clock does not and keeps its time. The weapon-1 volley makes two shots, each drawing
// a jitter in [-5, 5), before the reschedule factor in [10, 20) is drawn; hence the two throwaway
// draws.
TEST(Enemies, FireWhenDueStrictlyAndReschedule) {
    RunInPlay([] {
        auto due = AddEnemy(MakeBlueprint(10, 0, 1), 100, -300);  // above the screen: fires too
        auto notYet = AddEnemy(MakeBlueprint(10, 0, 0), 300, 100);
        const int32_t clock = fw::MilliSecs();
        due->nextShotTime = clock - 1;
        notYet->nextShotTime = clock;
        fw::ResetRnd();
        UpdateEnemies();
        EXPECT_EQ(TShot::list().Count(), 2);
        fw::ResetRnd();
        fw::Rnd(-5, 5);
        fw::Rnd(-5, 5);
        const double r = fw::Rnd(10, 20);
        EXPECT_EQ(due->nextShotTime, static_cast<int32_t>(clock + 100 * r));
        EXPECT_EQ(notYet->nextShotTime, clock);
    });
}

// An enemy that rams the ship and one at y 700, past the field, both fire their due volley in the
// same update that drops them. The rammer's shot is first in the list, and its 100 ram damage
// takes health from 1000 to 900.
TEST(Enemies, FireInTheFrameTheyRamOrLeave) {
    RunInPlay([] {
        auto rammer = AddEnemy(MakeBlueprint(10, 100), playerX, playerY);
        auto leaver = AddEnemy(MakeBlueprint(10), 400, 700);
        rammer->nextShotTime = leaver->nextShotTime = fw::MilliSecs() - 1;
        UpdateEnemies();
        EXPECT_EQ(TEnemy::list().Count(), 0);
        ASSERT_EQ(TShot::list().Count(), 2);
        EXPECT_EQ(TShot::list().FirstLink()->Value()->owner, rammer);
        EXPECT_EQ(health, 900);
    });
}

// Three enemies of 600 ram damage overlap the ship at 1000 health. The first leaves 400 and the
// second reaches 0 and kills; the third is then left alone. The death stores score 300 as the
// best, and the player's explosion (kind 1) falls between the two enemy explosions.
TEST(Enemies, TwoRamsOneDeath) {
    RunInPlay([] {
        auto kind = MakeBlueprint(10, 600);
        auto first = AddEnemy(kind, playerX, playerY);
        auto second = AddEnemy(kind, playerX + 10, playerY);
        auto third = AddEnemy(kind, playerX - 10, playerY);
        score = 300;
        UpdateEnemies();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(gameOver, 1);
        EXPECT_EQ(highScore, 300);
        EXPECT_EQ(score, 300);  // rams earn nothing
        // The player's explosion comes before the second enemy's; the third is not ram-tested.
        EXPECT_EQ(ExplosionKinds(), (std::vector<int>{0, 1, 0}));
        ASSERT_EQ(TEnemy::list().Count(), 1);
        EXPECT_EQ(TEnemy::list().FirstLink()->Value(), third);
        EXPECT_EQ(first->hitPoints, 0);
        EXPECT_EQ(second->hitPoints, 0);
    });
}

// The ram takes 500 health to 0 during the enemies update. Since gameOver is then set, the shots
// update skips the ship test for the gunner's shot, so only one player explosion is made.
TEST(Enemies, RamThenShotInOneFrameOneDeath) {
    RunInPlay([] {
        health = 500;
        AddEnemy(MakeBlueprint(10, 600), playerX, playerY);
        auto gunner = AddEnemy(MakeBlueprint(10), 100, 100);
        AddShot(playerX, playerY, 20, gunner);
        UpdateEnemies();
        UpdateShots();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(ExplosionKinds(), (std::vector<int>{1, 0}));
        EXPECT_EQ(TShot::list().Count(), 1);  // flies on past the dead ship
    });
}

// Health landing exactly on 0 counts as death, not only values below it.
TEST(Enemies, RamLeavingExactlyZeroHealthKills) {
    RunInPlay([] {
        health = 600;
        AddEnemy(MakeBlueprint(10, 600), playerX, playerY);
        UpdateEnemies();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(gameOver, 1);
        EXPECT_EQ(ExplosionKinds(), (std::vector<int>{1, 0}));
    });
}

// Zero damage leaves health at 1000 and -50 raises it to 1050. Either way the ramming enemy is
// destroyed with one explosion and the ship lives.
TEST(Enemies, RamDamageZeroOrNegative) {
    for (int32_t damage : {0, -50}) {
        RunInPlay([&] {
            AddEnemy(MakeBlueprint(10, damage), playerX, playerY);
            UpdateEnemies();
            EXPECT_EQ(health, 1000 - damage);
            EXPECT_EQ(gameOver, 0);
            EXPECT_EQ(TEnemy::list().Count(), 0);
            EXPECT_EQ(ExplosionKinds(), (std::vector<int>{0}));
        });
    }
}

// Health minus damage wraps in 32 bits. 1000 - INT32_MIN becomes INT32_MIN + 1000, which is
// negative, so the ship dies. INT32_MAX - 10 + 100 also wraps negative. 1000 + (INT32_MAX - 1000)
// lands exactly on INT32_MAX and the ship survives. A death leaves health at 0.
TEST(Enemies, RamDamageAtTheIntegerEndsWraps) {
    struct Case {
        int32_t health, damage;
        bool dies;
    };
    // 1000 - INT32_MIN wraps below 0; a negative damage can wrap a large health the same way.
    const Case cases[] = {{1000, INT32_MIN, true},
                          {1000, INT32_MAX, true},
                          {INT32_MAX - 10, -100, true},
                          {1000, -(INT32_MAX - 1000), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " damage " << c.damage);
        RunInPlay([&] {
            health = c.health;
            AddEnemy(MakeBlueprint(10, c.damage), playerX, playerY);
            UpdateEnemies();
            EXPECT_EQ(gameOver, c.dies ? 1 : 0);
            EXPECT_EQ(health, c.dies ? 0 : INT32_MAX);
            EXPECT_EQ(TEnemy::list().Count(), 0);
        });
    }
}

// After game over a ram changes nothing: health stays 0, the enemy stays, and no explosion is
// made.
TEST(Enemies, NoRamAfterGameOver) {
    RunInPlay([] {
        gameOver = 1;
        health = 0;
        auto enemy = AddEnemy(MakeBlueprint(10, 600), playerX, playerY);
        UpdateEnemies();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(TEnemy::list().Count(), 1);
        EXPECT_EQ(TExplosion::list().Count(), 0);
    });
}

// An enemy stays while any of its rows and columns lie in the field. At y 620 it covers rows 600
// to 639, all past 599, so it goes. At x -220 it covers -240 to -201, left of -200, so it goes
// too. Positions of ±1e12 are dropped as well.
TEST(Enemies, LeaveTheFieldWhenNoSolidPixelIsLeftInIt) {
    struct Case {
        float x, y;
        bool stays;
    };
    // The 40 px enemy covers x - 20 to x + 19; the field x -200 to 799, y -400 to 599.
    const Case cases[] = {{400, 619, true},    {400, 620, false},  {819, 300, true},
                          {820, 300, false},   {-219, 300, true},  {-220, 300, false},
                          {400, -419, true},   {400, -420, false}, {1e12f, 300, false},
                          {-1e12f, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        RunInPlay([&] {
            AddEnemy(MakeBlueprint(10), c.x, c.y);
            UpdateEnemies();
            EXPECT_EQ(TEnemy::list().Count(), c.stays ? 1 : 0);
            EXPECT_EQ(TExplosion::list().Count(), 0);
        });
    }
}

// Each case also checks a shot moving at the same speed. 1e39 is beyond the float range and reads
// as infinite, so the enemy and its shot leave the field. "nan" as x reads 0, which lies in the
// field.
TEST(Enemies, SpeedsReadAsDecimalAndNonFinitePositionsLeaveTheField) {
    struct Case {
        const char* x;      // start x, as in a pattern file
        const char* speed;  // horizontal speed, as in a blueprint file
        bool stays;
    };
    // Non-decimal text reads 0 and leaves the object where it was; an infinite speed makes an
    // infinite position, and infinity minus infinity one that is not a number.
    const Case cases[] = {
        {"400", "nan", true}, {"400", "inf", true},     {"400", "0x10", true},
        {"nan", "0", true},   {"400", "1e39", false},   {"400", "-1e39", false},
        {"1e39", "0", false}, {"1e39", "-1e39", false}, {"-1e39", "1e39", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", speed " << c.speed);
        RunInPlay([&] {
            frameTime = 8;
            const float x = fw::StringToFloat(c.x);
            const float speed = fw::StringToFloat(c.speed);
            auto kind = MakeBlueprint(10);
            kind->vx = speed;
            auto enemy = AddEnemy(kind, x, 300);
            AddShot(x, 100, 10)->vx = speed;  // well clear of the enemy
            UpdateEnemies();
            UpdateShots();
            EXPECT_EQ(TEnemy::list().Count(), c.stays ? 1 : 0);
            EXPECT_EQ(TShot::list().Count(), c.stays ? 1 : 0);
            if (c.stays) {
                // A staying enemy has not moved sideways, since its speed read as 0.
                EXPECT_EQ(enemy->x, x);
            }
        });
    }
}

// A kind with no picture still fires its due weapon-0 volley of a single shot before the enemy is
// dropped, and both updates run without the picture.
TEST(Enemies, MissingPictureNeitherCrashesNorLingers) {
    RunInPlay([] {
        auto kind = MakeBlueprint(10, 600);
        kind->image = nullptr;
        auto enemy = AddEnemy(kind, 100, 100);
        enemy->nextShotTime = fw::MilliSecs() - 1;
        UpdateEnemies();
        UpdateShots();
        EXPECT_EQ(TEnemy::list().Count(), 0);  // nothing to test in the field: dropped
        EXPECT_EQ(TShot::list().Count(), 1);   // its volley still flies
    });
}

}  // namespace
