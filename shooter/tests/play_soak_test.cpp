// Half an hour of simulated play with the shipped content and a seeded random player, game after
// game: no crash, bounded object lists, the game state always in range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "fw/fw.h"
#include "fw/headless.h"
#include "game_state.h"
#include "objects.h"
#include "play_content.h"
#include "program.h"
#include "settings.h"

namespace {

using namespace shooter;

// Play time adds up only the wall-clock milliseconds between flips while gameState is 3. Time
// spent on the other screens does not count toward the thirty minutes.
constexpr double kPlayMs = 30 * 60 * 1000.0;
// These are upper limits on each object list for any single frame. Going past one fails the test
// at that frame and ends the run.
constexpr int kMaxShots = 2000, kMaxEnemies = 500, kMaxExplosions = 500, kMaxPickups = 20;
// At 60 flips per game frame count that is 14400 frames.
constexpr int kAbandonFrames = 60 * 60 * 4;  // a game that lasts 4 minutes is left with Escape

TEST(Soak, ManyGamesWithARandomPlayer) {
    shooter::test::ContentCopy content("shooter_play_soak");
    // A fixed seed makes the random player choose the same sequence of inputs on every run.
    std::mt19937 rng(20261216);
    // percent yields 0 to 99, so a test `percent(rng) < k` holds on k draws out of a hundred.
    std::uniform_int_distribution<int> pointX(-60, 860), pointY(-60, 660), percent(0, 99);

    double playMs = 0;
    int32_t lastClock = 0;
    int games = 0, deaths = 0, gameFrames = 0, overFrames = 0;
    int64_t enemyFrames = 0, shotFrames = 0, playFrames = 0;
    int maxEnemies = 0, maxShots = 0;
    int32_t best = 0, topScore = 0;
    bool failed = false;

    fw::headless::Options options;
    options.draw = false;
    // This is only a backstop well above what the play time needs. The run is meant to end when
    // onFlip returns false.
    options.maxFrames = 1000000;
    options.onFlip = [&](int frame) {
        const int32_t clock = fw::MilliSecs();
        // Frame 0 has no earlier clock reading, so its interval is skipped. lastClock is updated
        // on every frame, so an interval that began outside state 3 is never counted.
        if (frame > 0 && gameState == 3) playMs += static_cast<double>(clock - lastClock);
        lastClock = clock;
        if (playMs >= kPlayMs) return false;

        if (highScore > best) best = highScore;
        if (score > topScore) topScore = score;
        const int enemies = TEnemy::list().Count(), shots = TShot::list().Count();
        // Health must stay within 0 to 1000 and power within 0 to 3000, the score must never go
        // negative, and every list must stay under its limit.
        if (health < 0 || health > 1000 || power < 0 || power > 3000 || score < 0 ||
            shots > kMaxShots || enemies > kMaxEnemies ||
            TExplosion::list().Count() > kMaxExplosions ||
            THealthPickup::list().Count() > kMaxPickups) {
            ADD_FAILURE() << "frame " << frame << ": health " << health << " power " << power
                          << " score " << score << " shots " << shots << " enemies " << enemies
                          << " explosions " << TExplosion::list().Count() << " pickups "
                          << THealthPickup::list().Count();
            failed = true;
            return false;
        }
        // In state 1 the player clicks a random point. In state 2 it clicks once, counts a
        // finished game and resets the per-game counters. Any other state is treated as play.
        if (gameState == 1) {
            fw::headless::ClickAt(pointX(rng), pointY(rng), 1);
        } else if (gameState == 2) {
            fw::headless::Click(1);
            ++games;
            gameFrames = overFrames = 0;
        } else {
            ++playFrames;
            enemyFrames += enemies;
            shotFrames += shots;
            if (enemies > maxEnemies) maxEnemies = enemies;
            if (shots > maxShots) maxShots = shots;
            ++gameFrames;
            if (gameOver == 1) {
                // The post-increment counts a death only on the first game-over frame. Escape is
                // tapped once 90 game-over frames have passed.
                if (overFrames++ == 0) ++deaths;
                if (overFrames == 90) fw::headless::TapKey(fw::KEY_ESCAPE);
            } else if (gameFrames > kAbandonFrames) {
                fw::headless::TapKey(fw::KEY_ESCAPE);
            } else {
                // The pointer moves on 8 percent of frames. For button clicks, p from 0 to 19
                // presses only button 1, 20 to 24 presses both, and 25 to 29 presses only button
                // 2.
                if (percent(rng) < 8) fw::headless::MovePointer(pointX(rng), pointY(rng));
                const int p = percent(rng);
                if (p < 25) fw::headless::Click(1);
                if (p >= 20 && p < 30) fw::headless::Click(2);
            }
        }
        return true;
    };
    // RunShooter drives the game with these options and calls onFlip after each frame, until
    // onFlip returns false or the frame cap is hit.
    const auto result = shooter::test::RunShooter(options);
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_FALSE(failed);
    EXPECT_GE(playMs, kPlayMs);
    // Thirty minutes of play must span several games, and the random player must have died in at
    // least two of them.
    EXPECT_GE(games, 3);
    EXPECT_GE(deaths, 2);
    std::printf(
        "soak: %d games, %d deaths, %lld play frames, mean %.1f enemies and %.1f shots, "
        "at most %d and %d, best score %d, top score %d\n",
        games, deaths, static_cast<long long>(playFrames),
        static_cast<double>(enemyFrames) / static_cast<double>(playFrames),
        static_cast<double>(shotFrames) / static_cast<double>(playFrames), maxEnemies, maxShots,
        best, topScore);
}

}  // namespace
