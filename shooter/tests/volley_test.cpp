// Volleys: shapes by power and weapon, placement, and the order of the enemy jitters.
#include <gtest/gtest.h>

#include <vector>

#include "fw/fw.h"
#include "game_pictures.h"
#include "game_state.h"
#include "objects.h"
#include "play_fixture.h"
#include "program.h"
#include "volleys.h"

namespace {

using namespace shooter;
using shooter::test::kLaserH;
using shooter::test::RunInPlay;

// A copy of the fields a test checks for one shot, taken so the list can be cleared between
// volleys; ownerSet records only whether an owner exists.
struct ShotSeen {
    float x, y, vy;
    int32_t damage;
    fw::Image image;
    bool ownerSet;
};

// Walks TShot's list in order, checking on the way that no shot has sideways speed, and returns
// what each shot looked like.
std::vector<ShotSeen> Shots() {
    std::vector<ShotSeen> seen;
    for (const auto& shot : TShot::list()) {
        EXPECT_EQ(shot->vx, 0.0f);
        seen.push_back(
            {shot->x, shot->y, shot->vy, shot->damage, shot->image, shot->owner != nullptr});
    }
    return seen;
}

// Expected volley for one power: level indexes the speed, damage, picture and laser height tables,
// and offsets are each shot's shift from the ship's centre and nose.
struct PlayerCase {
    float power;
    int level;
    std::vector<std::pair<float, float>> offsets;  // in list order
};

TEST(PlayerVolley, ShapeFollowsPower) {
    // Indexed by level; player shots move up the screen, so their speeds are negative.
    const float speeds[] = {-0.7f, -0.8f, -0.9f};
    const int32_t damages[] = {30, 20, 20};
    // The cases sit at each power threshold and just below it: under 1000 gives level 0, under
    // 2000 level 1, and 2000 up to 3000 level 2.
    const std::vector<PlayerCase> cases = {
        {0, 0, {{0, 0}}},
        {999.9f, 0, {{0, 0}}},
        {1000, 1, {{5, 0}, {-5, 0}}},
        {1999.9f, 1, {{5, 0}, {-5, 0}}},
        {2000, 2, {{40, 50}, {-40, 50}, {5, 0}, {-5, 0}}},
        {3000, 2, {{40, 50}, {-40, 50}, {5, 0}, {-5, 0}}},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power);
        RunInPlay([&] {
            power = c.power;
            playerX = 400;
            playerY = 500;
            // Twice in a row: the counter is back at 0, so both volleys have the same shape.
            for (int volley = 0; volley < 2; ++volley) {
                TShot::list().Clear();
                FireShot(nullptr);
                EXPECT_EQ(volleyCounter, 0);
                const auto shots = Shots();
                ASSERT_EQ(shots.size(), c.offsets.size());
                for (size_t i = 0; i < shots.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "shot " << i);
                    EXPECT_EQ(shots[i].x, 400 + c.offsets[i].first);
                    // Bottom of the shot on the top of the ship: 500 - 33 - half the shot.
                    EXPECT_EQ(shots[i].y, 500 + c.offsets[i].second - 33 - kLaserH[c.level] / 2);
                    EXPECT_EQ(shots[i].vy, speeds[c.level]);
                    EXPECT_EQ(shots[i].damage, damages[c.level]);
                    EXPECT_EQ(shots[i].image, laserImages[static_cast<size_t>(c.level)]);
                    EXPECT_FALSE(shots[i].ownerSet);
                }
            }
        });
    }
}

TEST(PlayerVolley, LevelZeroStartsOnTheShipsNose) {
    RunInPlay([] {
        FireShot(nullptr);
        ASSERT_EQ(TShot::list().Count(), 1);
        const auto shot = TShot::list().FirstLink()->Value();
        EXPECT_EQ(shot->x, 400);
        EXPECT_EQ(shot->y, 457);  // 20 px picture from the ship at (400, 500)
    });
}

TEST(EnemyVolley, JittersDrawnFromTheLastShotBack) {
    for (int weapon = 0; weapon <= 2; ++weapon) {
        SCOPED_TRACE(testing::Message() << "weapon " << weapon);
        RunInPlay([&] {
            auto enemy =
                shooter::test::AddEnemy(shooter::test::MakeBlueprint(10, 0, weapon), 300, 100);
            power = 3000;  // the player's power plays no part
            fw::ResetRnd();
            FireShot(enemy);
            EXPECT_EQ(volleyCounter, 0);
            const auto shots = Shots();

            // The same three shapes the player's volleys take, indexed here by weapon rather than
            // by power.
            const std::vector<std::vector<std::pair<float, float>>> offsets = {
                {{0, 0}}, {{5, 0}, {-5, 0}}, {{40, 50}, {-40, 50}, {5, 0}, {-5, 0}}};
            const auto& rows = offsets[static_cast<size_t>(weapon)];
            ASSERT_EQ(shots.size(), rows.size());
            // Re-seeding to the state FireShot started from lets the test draw the same jitters
            // again and rebuild each expected x.
            fw::ResetRnd();
            std::vector<double> jitter(rows.size());
            // Drawing from the last index down: with two shots, the first draw goes to shot 1 and
            // the second to shot 0.
            for (size_t i = rows.size(); i-- > 0;)
                jitter[i] = fw::Rnd(-5, 5);
            // Enemy shots fall, so their speeds are positive.
            const float speeds[] = {0.7f, 0.8f, 0.9f};
            for (size_t i = 0; i < shots.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "shot " << i);
                // Summed in double and cast to float once, so the equality is exact only if the
                // shot's x is computed the same way.
                EXPECT_EQ(shots[i].x, static_cast<float>(rows[i].first + (300.0 + jitter[i])));
                // Top of the shot on the enemy's bottom: 100 + 20 + half the shot.
                EXPECT_EQ(shots[i].y, rows[i].second + 100 + shooter::test::kEnemySize / 2 +
                                          kLaserH[weapon] / 2);
                EXPECT_EQ(shots[i].vy, speeds[weapon]);
                EXPECT_TRUE(shots[i].ownerSet);
            }
        });
    }
}

// A weapon below zero yields the single level-0 shot and one above two the four-shot level-2
// volley, as the counts show.
TEST(EnemyVolley, WeaponOutsideTheTableStaysInBounds) {
    for (int weapon : {-3, 7}) {
        RunInPlay([&] {
            auto enemy =
                shooter::test::AddEnemy(shooter::test::MakeBlueprint(10, 0, weapon), 300, 100);
            FireShot(enemy);
            EXPECT_EQ(volleyCounter, 0);
            EXPECT_EQ(TShot::list().Count(), weapon < 0 ? 1 : 4);
        });
    }
}

TEST(EnemyVolley, MissingPicturesPlaceWithHeightZero) {
    RunInPlay([] {
        auto kind = shooter::test::MakeBlueprint(10, 0, 0);
        kind->image = nullptr;
        // With both pictures removed, the enemy's and the laser's heights count as zero and the
        // shot starts at the enemy's own y of 100.
        laserImages[0] = nullptr;
        auto enemy = shooter::test::AddEnemy(kind, 300, 100);
        fw::ResetRnd();
        FireShot(enemy);
        ASSERT_EQ(TShot::list().Count(), 1);
        EXPECT_EQ(TShot::list().FirstLink()->Value()->y, 100);
    });
}

}  // namespace
