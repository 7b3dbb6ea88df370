// The whole shooter with the shipped content, headless: title, info, play until death, and the
// new best score on the title screen and after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "frame_time.h"
#include "fw/fw.h"
#include "fw/headless.h"
#include "game_state.h"
#include "objects.h"
#include "play_content.h"
#include "program.h"
#include "settings.h"

namespace {

using namespace shooter;

// The title screen's best-score digits start at (207, 575).
std::vector<uint32_t> Region(int x0, int y0, int x1, int y1) {
    std::vector<uint32_t> pixels;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            pixels.push_back(fw::headless::Pixel(x, y));
    }
    return pixels;
}
std::vector<uint32_t> ScoreDigits() {
    return Region(180, 550, 420, 600);
}
std::vector<uint32_t> AboveTheDigits() {
    return Region(0, 0, 800, 500);
}

struct TitleFrame {
    std::vector<uint32_t> digits;
    std::vector<uint32_t> above;
    int32_t highScore = -1;
};

// Start-up to the first title frame.
TitleFrame FirstTitleFrame() {
    TitleFrame title;
    fw::headless::Options options;
    options.onFlip = [&](int) {
        title.digits = ScoreDigits();
        title.above = AboveTheDigits();
        title.highScore = highScore;
        return false;
    };
    const auto result = shooter::test::RunShooter(options);
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(gameState, 1);
    return title;
}

std::vector<unsigned char> FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WholeGame, FromTheTitleThroughPlayToDeathAndANewBest) {
    shooter::test::ContentCopy content("shooter_play_game");
    const TitleFrame before = FirstTitleFrame();
    EXPECT_EQ(before.highScore, 0);

    // Fire at whatever comes from the bottom of the screen; once something is scored, lower the
    // health and fly into the first enemy.
    int32_t finalScore = -1;
    int deathFrame = -1;
    int32_t bestAtEnd = -1, healthAtEnd = -1;
    bool sawPlay = false;
    fw::headless::Options options;
    options.maxFrames = 60 * 60 * 10;
    options.onFlip = [&](int frame) {
        if (frame == 0) {
            fw::headless::ClickAt(400, 300, 1);  // title to info
            return true;
        }
        if (frame == 1) {
            EXPECT_EQ(gameState, 2);
            fw::headless::Click(1);  // info to play
            return true;
        }
        if (deathFrame >= 0) {
            if (frame == deathFrame + 1) {
                fw::headless::TapKey(fw::KEY_ESCAPE);
                return true;
            }
            EXPECT_EQ(gameState, 1);
            bestAtEnd = highScore;
            healthAtEnd = health;
            return false;  // stop once back on the title screen
        }
        if (gameState != 3) {
            ADD_FAILURE() << "left play before the death, frame " << frame;
            return false;
        }
        sawPlay = true;
        if (gameOver == 1) {
            finalScore = score;
            deathFrame = frame;
            return true;
        }
        if (score > 0 && health > 1) health = 1;
        auto first = TEnemy::list().FirstLink();
        if (first && first->Value()) {
            const auto& enemy = first->Value();
            const int y = score > 0 ? static_cast<int>(enemy->y) : 520;
            fw::headless::MovePointer(static_cast<int>(enemy->x), y);
        }
        if (frame % 4 == 0) fw::headless::Click(1);
        return true;
    };
    const auto result = shooter::test::RunShooter(options);
    ASSERT_EQ(result.status, 0) << result.message;
    ASSERT_TRUE(sawPlay);
    ASSERT_GE(deathFrame, 0) << "no death within " << options.maxFrames << " frames";
    ASSERT_GT(finalScore, 0);
    EXPECT_EQ(bestAtEnd, finalScore);
    EXPECT_EQ(healthAtEnd, 0);

    // The best score as 4 little-endian bytes.
    const auto bytes = FileBytes("score.txt");
    ASSERT_EQ(bytes.size(), 4u);
    const uint32_t stored =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    EXPECT_EQ(static_cast<int32_t>(stored), finalScore);

    // A restart reads it back and shows it: the same first frame but for the digits.
    const TitleFrame after = FirstTitleFrame();
    EXPECT_EQ(after.highScore, finalScore);
    EXPECT_EQ(after.above, before.above);
    EXPECT_NE(after.digits, before.digits);
}

// The clock jumps 5 s (a stall, a suspend) while the pointer moves: the pass after the stalled one
// brings the ship onto the pointer instead of thousands of pixels past it.
TEST(WholeGame, AfterAStallTheShipIsUnderThePointer) {
    shooter::test::ContentCopy content("shooter_play_stall");
    constexpr int kStall = 4;
    float stallMs = 0;
    float shipX = 0, shipY = 0;
    int pointerX = 0, pointerY = 0, state = 0;
    fw::headless::Options options;
    options.draw = false;
    options.onFlip = [&](int frame) {
        if (frame == 0) fw::headless::ClickAt(400, 300, 1);  // title to info
        if (frame == 1) fw::headless::Click(1);              // info to play
        if (frame == kStall) {
            fw::headless::AdvanceClock(5000);
            fw::headless::MovePointer(650, 150);
        }
        if (frame == kStall + 1) stallMs = frameTime;
        if (frame < kStall + 2) return true;
        state = gameState;
        shipX = playerX;
        shipY = playerY;
        pointerX = fw::MouseX();
        pointerY = fw::MouseY();
        return false;
    };
    const auto result = shooter::test::RunShooter(options);
    ASSERT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(state, 3);
    EXPECT_GE(stallMs, 5000);
    EXPECT_EQ(pointerX, 650);
    EXPECT_EQ(pointerY, 150);
    EXPECT_EQ(shipX, 650);
    EXPECT_EQ(shipY, 150);
}

}  // namespace
