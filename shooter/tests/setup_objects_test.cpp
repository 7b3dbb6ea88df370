// The object kinds: constructors joining their lists, Explode, Find and a new game.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "clock.h"
#include "frame_time.h"
#include "fw/headless.h"
#include "game_state.h"
#include "hud.h"
#include "integers.h"
#include "objects.h"
#include "play.h"
#include "program.h"
#include "settings.h"

namespace shooter::test {
namespace {

// Resets every global before and after each test, so objects, lists and scores from one test never
// reach the next; a test with several runs must reset between them itself.
class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override { ResetAllGlobals(); }

    // Runs body headless with the clock starting at startMs; fails on an unexpected exit.
    static void AtClock(int32_t startMs, const std::function<void()>& body) {
        fw::headless::Options options;
        options.clockStartMs = startMs;
        const auto result = fw::headless::Run(body, options);
        EXPECT_EQ(result.status, 0) << result.message;
    }
};

TEST_F(ObjectsTest, NewObjectsTakeTheirDefaultsAndJoinTheirListsAtTheEnd) {
    AtClock(5000, [] {
        auto first = TShot::Create();
        auto second = TShot::Create();
        EXPECT_EQ(second->damage, 10);
        EXPECT_EQ(second->vx, 0);
        EXPECT_EQ(second->vy, 0);
        EXPECT_EQ(second->owner, nullptr);
        EXPECT_EQ(second->image, nullptr);
        EXPECT_EQ(second->x, 0);
        EXPECT_EQ(second->y, 0);
        std::vector<std::shared_ptr<TShot>> order;
        for (const auto& s : TShot::list())
            order.push_back(s);
        // Compares the walk order with creation order: each Create appends to the end of its
        // kind's list.
        EXPECT_EQ(order, (std::vector<std::shared_ptr<TShot>>{first, second}));

        auto enemy = TEnemy::Create();
        // An enemy's first shot is due at its creation time, here the clock's 5000.
        EXPECT_EQ(enemy->nextShotTime, 5000);
        EXPECT_EQ(enemy->hitPoints, 0);
        EXPECT_EQ(TEnemy::list().Count(), 1);

        auto pattern = TPattern::Create();
        auto other = TPattern::Create();
        ASSERT_NE(pattern->spawnPoints, nullptr);
        pattern->spawnPoints->AddLast(std::make_shared<TSpawnPoint>());
        EXPECT_EQ(pattern->spawnPoints->Count(), 1);
        EXPECT_EQ(other->spawnPoints->Count(), 0);  // each pattern its own list
        EXPECT_EQ(pattern->nextSpawnTime, 0);
        EXPECT_EQ(TPattern::list().Count(), 2);
    });
}

TEST_F(ObjectsTest, ExplosionEndsTwoSecondsAfterItsCreationEvenAcrossTheWrap) {
    const std::pair<int32_t, int32_t> cases[] = {
        {100000, 102000}, {-5000, -3000}, {INT32_MAX - 500, INT32_MIN + 1499}};
    for (const auto& [start, end] : cases) {
        SCOPED_TRACE(start);
        AtClock(start, [end = end] {
            auto e = TExplosion::Create();
            EXPECT_EQ(e->endTime, end);
            EXPECT_EQ(e->kind, 0);
            EXPECT_EQ(TExplosion::list().Count(), 1);
            // Compared with ClockBefore rather than <, since in the wrap case the end time is
            // numerically far below the start.
            EXPECT_TRUE(ClockBefore(fw::MilliSecs(), e->endTime));
        });
        // The fixture resets only per test, so without this each case would find the earlier
        // explosions still listed and the count of 1 would fail.
        ResetAllGlobals();
    }
}

TEST_F(ObjectsTest, ExplodeLeavesAnExplosionWhereTheEnemyWasAndAWalkGoesOn) {
    AtClock(7000, [] {
        auto a = TEnemy::Create();
        auto b = TEnemy::Create();
        auto c = TEnemy::Create();
        b->x = 12.5f;
        b->y = -3.25f;
        b->hitPoints = 40;
        score = 77;
        std::vector<std::shared_ptr<TEnemy>> visited;
        for (const auto& e : TEnemy::list()) {
            visited.push_back(e);
            if (e == b) e->Explode();
        }
        // The walk still reaches c after b leaves the list inside it, so removal during iteration
        // does not end the walk.
        EXPECT_EQ(visited, (std::vector<std::shared_ptr<TEnemy>>{a, b, c}));
        EXPECT_EQ(b->hitPoints, 0);
        EXPECT_EQ(TEnemy::list().Count(), 2);
        EXPECT_EQ(score, 77);
        ASSERT_EQ(TExplosion::list().Count(), 1);
        auto boom = TExplosion::list().FirstLink()->Value();
        EXPECT_EQ(boom->x, 12.5f);
        EXPECT_EQ(boom->y, -3.25f);
        // The clock's 7000 plus the two seconds checked above.
        EXPECT_EQ(boom->endTime, 9000);
        EXPECT_EQ(boom->kind, 0);

        // Already out of the list: still an explosion, the list unchanged.
        b->Explode();
        EXPECT_EQ(TEnemy::list().Count(), 2);
        EXPECT_EQ(TExplosion::list().Count(), 2);

        // The list holding the only reference must not free the enemy inside Explode.
        std::weak_ptr<TEnemy> watch = c;
        c->x = 99;
        visited.clear();
        c.reset();
        for (const auto& e : TEnemy::list()) {
            // The enemy is found by its x because c no longer holds it; afterwards the weak
            // pointer shows it was freed once the list let go, and a third explosion shows Explode
            // ran.
            if (e->x == 99) e->Explode();
        }
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(TExplosion::list().Count(), 3);
    });
}

TEST_F(ObjectsTest, PickupsStartAboveTheScreenAcrossItsWidth) {
    AtClock(1000, [] {
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            auto p = THealthPickup::Create();
            EXPECT_EQ(p->y, -50);
            lowest = std::min(lowest, p->x);
            highest = std::max(highest, p->x);
        }
        // x lies in [25, 775), lower bound inclusive and upper exclusive; the two checks within 5
        // pixels of each bound show that 2000 draws cover the range.
        EXPECT_GE(lowest, 25.0f);
        EXPECT_LT(highest, 775.0f);
        EXPECT_LT(lowest, 30.0f);  // spread over the whole range
        EXPECT_GT(highest, 770.0f);
        EXPECT_EQ(THealthPickup::list().Count(), 2000);
    });
}

TEST_F(ObjectsTest, FindMatchesNamesExactly) {
    auto ship = std::make_shared<TBlueprint>();
    ship->name = "ship";
    TBlueprint::byName().Insert(ship->name, ship);
    // Lookup is exact: a case change and a trailing space both miss, and the empty name finds
    // nothing until something is inserted under it.
    EXPECT_EQ(TBlueprint::Find("ship"), ship);
    EXPECT_EQ(TBlueprint::Find("Ship"), nullptr);
    EXPECT_EQ(TBlueprint::Find("ship "), nullptr);
    EXPECT_EQ(TBlueprint::Find(""), nullptr);
    auto unnamed = std::make_shared<TBlueprint>();
    TBlueprint::byName().Insert("", unnamed);
    EXPECT_EQ(TBlueprint::Find(""), unnamed);
}

TEST_F(ObjectsTest, NewGameEmptiesThePlayListsAndKeepsKindsAndWaves) {
    AtClock(50000, [] {
        // An 800x600 display is open before ResetGame, which moves the mouse to the player's start
        // at 400, 500 as checked below; the earlier MoveMouse to 10, 10 makes that move visible.
        ASSERT_TRUE(fw::Graphics(800, 600, 0, 60, 0));
        auto kind = std::make_shared<TBlueprint>();
        TBlueprint::byName().Insert("k", kind);
        auto wave = TPattern::Create();
        wave->nextSpawnTime = 1234;
        wave->interval = 800;
        TShot::Create();
        TEnemy::Create();
        TExplosion::Create();
        THealthPickup::Create();
        health = 3;
        power = 2000;
        score = 999;
        gameOver = 1;
        playerFrame = 9;
        highScore = 4321;
        gameState = 2;
        frameTime = 17;
        starsOffset = 12.5f;
        cloudOffset = 3.25f;
        fw::MoveMouse(10, 10);
        ResetGame();
        EXPECT_EQ(health, 1000);
        EXPECT_EQ(power, 0);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(gameOver, 0);
        // Times come from the clock at reset: the last shot at 50000 and the next pickup 3.5 to 15
        // seconds later, upper bound exclusive.
        EXPECT_EQ(lastShotTime, 50000);
        EXPECT_GE(nextPickupTime, 50000 + 3500);
        EXPECT_LT(nextPickupTime, 50000 + 15000);
        EXPECT_EQ(playerX, 400);
        EXPECT_EQ(playerY, 500);
        EXPECT_EQ(fw::MouseX(), 400);
        EXPECT_EQ(fw::MouseY(), 500);
        EXPECT_EQ(playerFrame, 9);  // left for the play frame
        // Neither the best score, the screen, the frame time nor the backdrop starts over.
        EXPECT_EQ(highScore, 4321);
        EXPECT_EQ(gameState, 2);
        EXPECT_EQ(frameTime, 17.0f);
        EXPECT_EQ(starsOffset, 12.5f);
        EXPECT_EQ(cloudOffset, 3.25f);
        EXPECT_TRUE(TShot::list().IsEmpty());
        EXPECT_TRUE(TEnemy::list().IsEmpty());
        EXPECT_TRUE(TExplosion::list().IsEmpty());
        EXPECT_TRUE(THealthPickup::list().IsEmpty());
        // Patterns stay in their list with their interval, but their next spawn goes back to 0.
        EXPECT_EQ(wave->nextSpawnTime, 0);
        EXPECT_EQ(wave->interval, 800);
        EXPECT_EQ(TPattern::list().Count(), 1);
        EXPECT_EQ(TBlueprint::Find("k"), kind);
    });
}

TEST(ClockTest, ComparisonsAndSumsSurviveTheWrap) {
    // ClockBefore orders times by their wrapped difference, so INT32_MAX comes just before
    // INT32_MIN and equal times are not before each other.
    EXPECT_TRUE(ClockBefore(INT32_MAX, INT32_MIN));  // just before the wrap comes first
    EXPECT_FALSE(ClockBefore(INT32_MIN, INT32_MAX));
    EXPECT_TRUE(ClockBefore(-1, 0));
    EXPECT_FALSE(ClockBefore(5, 5));
    // (INT32_MIN + 5) - (INT32_MAX - 4) is -2^32 + 10 in plain arithmetic, which wraps to 10.
    EXPECT_EQ(WrapSub(INT32_MIN + 5, INT32_MAX - 4), 10);
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    // Int(clock + delay): the sum truncated, not the delay.
    EXPECT_EQ(ClockAt(1000, 3500.9), 4500);
    // -5000 + 3500.5 = -1499.5 truncates toward zero to -1499; truncating the delay first would
    // give -1500.
    EXPECT_EQ(ClockAt(-5000, 3500.5), -1499);
    EXPECT_EQ(ClockAt(-100, 3500.5), 3400);
    // INT32_MAX - 10 + 20.5 = INT32_MAX + 10.5, truncated to INT32_MAX + 10, which wraps to
    // INT32_MIN + 9.
    EXPECT_EQ(ClockAt(INT32_MAX - 10, 20.5), INT32_MIN + 9);
}

TEST(ClockTest, DelaysBeyondTheClockWaitAsLongAsItCanPlace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int32_t t;
        double delayMs;
        int32_t expect;
        bool dueNextMs;
    };
    // The latest due time that still compares as after t, t + INT32_MAX wrapped: for t = 1000 that
    // is INT32_MIN + 999.
    const int32_t latest = WrapAdd(1000, INT32_MAX);
    // Each case gives the start, the delay in ms, the expected due time and whether it is due by
    // t; for INT32_MIN with 2147483647.5 the sum -0.5 would truncate to 0, one past the latest
    // time -1, so the limit takes it back to -1.
    const Case cases[] = {
        // Up to the limit the sum stands.
        {1000, 2147483646.5, WrapAdd(1000, INT32_MAX - 1), false},
        {1000, 2147483647.0, latest, false},
        // Past it, the latest time instead of one that wraps into the past or stays at t.
        {1000, 2147483647.5, latest, false},
        {1000, 2147483648.0, latest, false},
        {1000, 4294967294.0, latest, false},  // interval 2147483647 with a factor near 2
        {1000, 1.0e16, latest, false},
        {1000, inf, latest, false},
        {1000, nan, latest, false},
        // Just past the wrap: truncation toward zero takes the sum up to the limit, never over it.
        {INT32_MIN, 2147483646.5, -1, false},
        {INT32_MIN, 2147483647.5, -1, false},
        {INT32_MAX - 10, 2147483647.0, -12, false},
        {INT32_MAX - 10, 3.0e9, -12, false},
        // No delay or a negative one: due at once, across the wrap too.
        {1000, 0.0, 1000, true},
        {1000, -5000.7, -4000, true},
        {INT32_MIN + 5, -10.0, INT32_MAX - 4, true},
        {1000, -1.0e16, 1000, true},
        {1000, -inf, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " + " << c.delayMs);
        const int32_t due = ClockAt(c.t, c.delayMs);
        EXPECT_EQ(due, c.expect);
        // Due before t + 1 means due at or before t, so dueNextMs marks the cases that fire at
        // once.
        EXPECT_EQ(ClockBefore(due, WrapAdd(c.t, 1)), c.dueNextMs);
        // Every long delay here still waits nearly 2^31 ms.
        if (!c.dueNextMs) {
            EXPECT_FALSE(ClockBefore(due, WrapAdd(c.t, INT32_MAX - 1)));
        }
    }
    // Why the limit is 2^31 - 1 ms: one more and the time compares as before t.
    EXPECT_FALSE(ClockBefore(WrapAdd(1000, INT32_MAX), WrapAdd(1000, INT32_MAX)));
    EXPECT_TRUE(ClockBefore(WrapAdd(1000, INT32_MAX), WrapAdd(1000, INT32_MIN)));
    // t + 2^31 compares as before t, so a due time one past the limit would already look elapsed.
    EXPECT_TRUE(ClockBefore(WrapAdd(1000, INT32_MIN), 1000));
}

}  // namespace
}  // namespace shooter::test
