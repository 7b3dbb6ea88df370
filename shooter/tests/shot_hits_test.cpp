// Shots: the ship, field and enemy tests in that order, and the kill rewards.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame_time.h"
#include "fw/fw.h"
#include "game_state.h"
#include "objects.h"
#include "play_fixture.h"
#include "program.h"
#include "shots.h"
#include "volleys.h"

namespace {

using namespace shooter;
using shooter::test::AddEnemy;
using shooter::test::AddShot;
using shooter::test::MakeBlueprint;
using shooter::test::RunInPlay;

int KindCount(int kind) {
    int n = 0;
    for (const auto& e : TExplosion::list())
        n += e->kind == kind ? 1 : 0;
    return n;
}

TEST(ShotHits, FirstEnemyInTheListTakesTheWholeHit) {
    RunInPlay([] {
        auto kind = MakeBlueprint(50, 0, 0, 100);
        auto first = AddEnemy(kind, 400, 200);
        auto second = AddEnemy(kind, 410, 200);  // overlaps the first and the shot
        AddShot(405, 200, 30);
        UpdateShots();
        EXPECT_EQ(first->hitPoints, 20);
        EXPECT_EQ(second->hitPoints, 50);
        EXPECT_EQ(TShot::list().Count(), 0);
        EXPECT_EQ(score, 0);  // no kill, no reward
        EXPECT_EQ(power, 0);
    });
}

TEST(ShotHits, HitWhereverThePixelsOverlap) {
    // Every shot position around an enemy, odd and even sizes, either side of zero: the shot hits
    // exactly when the framework's overlap test says the two pictures touch.
    RunInPlay([] {
        struct Kind {
            int width, height;
            float x, y;
        };
        for (const Kind& k :
             {Kind{40, 40, 400, 200}, Kind{41, 33, 400.7f, 200.2f}, Kind{41, 33, -3.5f, -10.6f}}) {
            auto kind = MakeBlueprint(1000000);
            kind->image = shooter::test::SolidImage(k.width, k.height);
            auto enemy = AddEnemy(kind, k.x, k.y);
            int hits = 0;
            for (int dy = -40; dy <= 40; ++dy) {
                for (int dx = -30; dx <= 30; ++dx) {
                    const float sx = k.x + static_cast<float>(dx) + 0.25f;
                    const float sy = k.y + static_cast<float>(dy);
                    auto shot = AddShot(sx, sy, 1);
                    const bool touch = fw::ImagesCollide(
                        shot->image, static_cast<int>(sx), static_cast<int>(sy), 0, kind->image,
                        static_cast<int>(enemy->x), static_cast<int>(enemy->y), 0);
                    const int32_t before = enemy->hitPoints;
                    UpdateShots();
                    ASSERT_EQ(enemy->hitPoints != before, touch) << "shot at " << sx << ", " << sy;
                    hits += touch ? 1 : 0;
                    TShot::list().Clear();
                }
            }
            EXPECT_GT(hits, 0);
            TEnemy::list().Clear();
        }
    });
}

TEST(ShotHits, LevelOnePairOnOneEnemy) {
    struct Case {
        int32_t hitPoints;              // of the first enemy; the second has 20
        int32_t firstLeft, secondLeft;  // hit points after the update
        int explosions;
        int32_t score;
    };
    // 50: both shots hit the first enemy. 20: the +5 shot kills it, the -5 shot goes on to the
    // second enemy behind it.
    const Case cases[] = {{50, 10, 20, 0, 0}, {20, 0, 0, 2, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " hit points");
        RunInPlay([&] {
            auto first = AddEnemy(MakeBlueprint(c.hitPoints, 0, 0, 7), 400, 200);
            auto second = AddEnemy(MakeBlueprint(20, 0, 0, 7), 400, 200);
            power = 1000;
            playerX = 400;
            playerY = 200 + 33 + shooter::test::kLaserH[1] / 2;  // the pair starts on the enemies
            FireShot(nullptr);
            ASSERT_EQ(TShot::list().Count(), 2);
            UpdateShots();
            EXPECT_EQ(TShot::list().Count(), 0);
            EXPECT_EQ(first->hitPoints, c.firstLeft);
            EXPECT_EQ(second->hitPoints, c.secondLeft);
            EXPECT_EQ(TExplosion::list().Count(), c.explosions);
            EXPECT_EQ(score, c.score);
        });
    }
}

TEST(ShotHits, KillRewardsAndPowerCap) {
    struct Case {
        float power;
        float expectPower;
    };
    for (const Case& c : {Case{2900, 3000}, Case{1000, 1200}, Case{3000, 3000}, Case{0, 200}}) {
        SCOPED_TRACE(testing::Message() << "power " << c.power);
        RunInPlay([&] {
            score = 40;
            power = c.power;
            auto enemy = AddEnemy(MakeBlueprint(30, 0, 0, 250), 400, 200);
            AddShot(400, 200, 30);
            UpdateShots();
            EXPECT_EQ(enemy->hitPoints, 0);
            EXPECT_EQ(TEnemy::list().Count(), 0);
            EXPECT_EQ(score, 290);
            EXPECT_EQ(power, c.expectPower);
            ASSERT_EQ(TExplosion::list().Count(), 1);
            EXPECT_EQ(TExplosion::list().FirstLink()->Value()->kind, 0);
        });
    }
}

TEST(ShotHits, KindValuesAtTheIntegerEndsWrap) {
    struct Case {
        int32_t hitPoints, scoreValue;
        int32_t expectHitPoints, expectScore;  // from a score of 40
    };
    // Hit points and score are 32-bit integers that wrap, whatever a blueprint file holds.
    const Case cases[] = {{INT32_MIN, 5, INT32_MAX - 29, 40},
                          {30, INT32_MAX, 0, INT32_MIN + 39},
                          {30, INT32_MIN, 0, INT32_MIN + 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitPoints << " hit points, worth " << c.scoreValue);
        RunInPlay([&] {
            score = 40;
            auto enemy = AddEnemy(MakeBlueprint(c.hitPoints, 0, 0, c.scoreValue), 400, 200);
            AddShot(400, 200, 30);
            UpdateShots();
            EXPECT_EQ(enemy->hitPoints, c.expectHitPoints);
            EXPECT_EQ(score, c.expectScore);
            EXPECT_EQ(TShot::list().Count(), 0);
        });
    }
}

TEST(ShotHits, EnemyShotOnTheShip) {
    RunInPlay([] {
        auto owner = AddEnemy(MakeBlueprint(10), 100, 100);
        health = 15;
        auto fatal = AddShot(playerX, playerY, 20, owner);
        auto late = AddShot(playerX + 10, playerY, 20, owner);
        AddShot(playerX, playerY, 20);  // the player's own shot never tests the ship
        UpdateShots();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(gameOver, 1);
        EXPECT_EQ(KindCount(1), 1);
        // The fatal shot is gone; the later one and the player's fly on.
        EXPECT_EQ(TShot::list().Count(), 2);
        EXPECT_EQ(TShot::list().FirstLink()->Value(), late);
    });
    RunInPlay([] {
        auto owner = AddEnemy(MakeBlueprint(10), 100, 100);
        AddShot(playerX, playerY, 20, owner);
        UpdateShots();
        EXPECT_EQ(health, 980);
        EXPECT_EQ(gameOver, 0);
        EXPECT_EQ(TShot::list().Count(), 0);
    });
}

TEST(ShotHits, ShotLeavingExactlyZeroHealthKills) {
    RunInPlay([] {
        auto owner = AddEnemy(MakeBlueprint(10), 100, 100);
        health = 20;
        AddShot(playerX, playerY, 20, owner);
        UpdateShots();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(gameOver, 1);
    });
}

TEST(ShotHits, ShipTestBeforeFieldTestFieldTestBeforeEnemyTest) {
    RunInPlay([] {
        // A ship below the screen's edge: the enemy shot there is outside the field, yet hits.
        playerY = 610;
        auto owner = AddEnemy(MakeBlueprint(10), 100, 100);
        AddShot(playerX, 612, 20, owner);
        UpdateShots();
        EXPECT_EQ(health, 980);
    });
    RunInPlay([] {
        // An enemy wholly below the field's bottom is not reached by a shot that has left it.
        auto enemy = AddEnemy(MakeBlueprint(50), 400, 640);
        AddShot(400, 640, 30);
        UpdateShots();
        EXPECT_EQ(enemy->hitPoints, 50);
        EXPECT_EQ(TShot::list().Count(), 0);
    });
}

TEST(ShotHits, FieldEdges) {
    struct Case {
        float y;
        float vy;
        bool stays;
    };
    // The 20 px shot covers rows y - 10 to y + 9; the field rows -400 to 599.
    const Case cases[] = {{-409, 0, true}, {-410, 0, false}, {609, 0, true},
                          {610, 0, false}, {-380, -1, true}, {-380, -2, false}};
    for (bool enemyShot : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (enemyShot ? "enemy" : "player") << " y " << c.y << " vy " << c.vy);
            RunInPlay([&] {
                frameTime = 15;
                auto owner = enemyShot ? AddEnemy(MakeBlueprint(10), 700, 100) : nullptr;
                auto shot = AddShot(100, c.y, 30, owner);
                shot->vy = c.vy;
                UpdateShots();
                EXPECT_EQ(TShot::list().Count(), c.stays ? 1 : 0);
                EXPECT_FLOAT_EQ(shot->y, c.y + c.vy * 15);
            });
        }
    }
}

TEST(ShotHits, LeavesWhiteAndAlphaBlending) {
    RunInPlay([] {
        fw::SetColor(255, 10, 10);  // the last enemy's tint
        AddShot(100, 100, 30);
        UpdateShots();
        int r = 0, g = 0, b = 0;
        fw::GetColor(r, g, b);
        EXPECT_EQ(r + g + b, 3 * 255);
        EXPECT_EQ(fw::GetBlend(), fw::ALPHABLEND);
    });
}

TEST(ShotHits, NothingAfterGameOver) {
    RunInPlay([] {
        gameOver = 1;
        health = 0;
        auto owner = AddEnemy(MakeBlueprint(10), 100, 100);
        auto target = AddEnemy(MakeBlueprint(10), 400, 200);
        AddShot(playerX, playerY, 20, owner);
        AddShot(400, 200, 30);
        UpdateShots();
        EXPECT_EQ(health, 0);
        EXPECT_EQ(target->hitPoints, 10);
        EXPECT_EQ(TShot::list().Count(), 2);
        EXPECT_EQ(TExplosion::list().Count(), 0);
    });
}

}  // namespace
