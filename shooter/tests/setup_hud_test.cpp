// The backdrop layers, the two bars and digit-picture numbers, drawn headless and read back.
#include <gtest/gtest.h>

#include <string>

#include "frame_time.h"
#include "fw/headless.h"
#include "fw/png.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "program.h"
#include "setup_fixture.h"

namespace shooter::test {
namespace {

namespace hl = fw::headless;

constexpr uint32_t kBlack = 0x000000;
// White at alpha 0.7 over black: the bars' background.
constexpr uint32_t kBackground = 0xB2B2B2;

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllGlobals();
        folder.Textures();
    }
    void TearDown() override { ResetAllGlobals(); }

    // Opens the display, loads the HUD's pictures, clears, runs draw at the given clock, presents.
    void Draw(int32_t clockMs, const std::function<void()>& draw) {
        hl::Options options;
        options.clockStartMs = clockMs;
        const auto result = hl::Run(
            [&] {
                ASSERT_TRUE(fw::Graphics(800, 600, 0, 60, 0));
                fw::AutoMidHandle(true);
                warningImage = fw::LoadImage("./Textures/warning.png");
                for (int d = 0; d < 10; ++d) {
                    digitImages[static_cast<size_t>(d)] =
                        fw::LoadImage("./Textures/Num/" + std::to_string(d) + ".png");
                }
                fw::SetBlend(fw::ALPHABLEND);
                fw::Cls();
                draw();
                fw::Flip(0);
            },
            options);
        ASSERT_EQ(result.status, 0) << result.message;
        ASSERT_EQ(result.framesPresented, 1);
    }

    // The common drawing state a routine must leave behind.
    static void ExpectWhiteAndOpaque() {
        int r = 0, g = 0, b = 0;
        fw::GetColor(r, g, b);
        EXPECT_EQ(r, 255);
        EXPECT_EQ(g, 255);
        EXPECT_EQ(b, 255);
        EXPECT_DOUBLE_EQ(fw::GetAlpha(), 1.0);
    }

    ProgramFolder folder;
};

#define EXPECT_PIXEL(x, y, rgb)                                                            \
    EXPECT_TRUE(Near(hl::Pixel(x, y), rgb))                                                \
        << "at (" << (x) << ", " << (y) << "): " << Hex(hl::Pixel(x, y)) << " instead of " \
        << Hex(rgb)

TEST_F(HudTest, HealthBarBandsAndTheFlashingWarning) {
    // 90000 ms is a multiple of 900 (flash alpha 0), 90450 ms halfway (alpha 1).
    struct Case {
        int32_t health;
        int32_t clock;
        uint32_t fill;     // at (3, 8)
        int lastFillX;     // last column of the fill: 2 + Int(width) - 1
        uint32_t warning;  // at the screen centre
    };
    const Case cases[] = {
        {400, 90450, 0xFF0000, 79, kWarningColour},   // red at full flash
        {400, 90000, kBackground, 79, kBlack},        // red, flashed out
        {400, -89550, 0xFF0000, 79, kWarningColour},  // a negative clock flashes alike
        {0, 90450, kBackground, 1, kWarningColour},   // no fill, the warning still flashes
        {401, 90000, 0xE8E836, 79, kBlack},           // yellow at 0.7, never flashing
        {600, 90450, 0xE8E836, 118, kBlack},
        {601, 90450, 0x36E836, 118, kBlack},  // green
        {1000, 90450, 0x36E836, 197, kBlack},
        {1100, 90450, 0xE8E8E8, 199, kBlack},  // above full: the current colour, white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + " at " + std::to_string(c.clock));
        health = c.health;
        Draw(c.clock, [] {
            DrawHealthBar();
            ExpectWhiteAndOpaque();
        });
        EXPECT_PIXEL(3, 8, c.fill);
        EXPECT_PIXEL(1, 8, kBackground);     // the background's inset border
        EXPECT_PIXEL(150, 15, kBackground);  // below the fill
        if (c.lastFillX > 1) {
            EXPECT_PIXEL(c.lastFillX, 8, c.fill);
        }
        if (c.lastFillX < 199) {
            EXPECT_PIXEL(c.lastFillX + 2, 8, kBackground);
        }
        EXPECT_PIXEL(400, 300, c.warning);
        EXPECT_PIXEL(400, 30, kBlack);  // nothing else drawn
    }
    // Past the background a white fill over black shows at 0.7 alone; the fill's
    // 215.6 pixels end at column 216 (the rasteriser keeps whole pixels).
    health = 1100;
    Draw(90450, [] { DrawHealthBar(); });
    EXPECT_PIXEL(210, 8, kBackground);
    EXPECT_PIXEL(219, 8, kBlack);
}

TEST_F(HudTest, PowerBarPulsesWithItsSeparatorsOnTop) {
    struct Case {
        float power;
        int32_t clock;
        uint32_t fill;  // at (3, 28)
        int lastFillX;
    };
    const Case cases[] = {
        {0, 90000, kBackground, 1},
        {3000, 90000, 0x8B8BD9, 197},  // alpha 0.5 at a multiple of 900 ms
        {3000, 90450, 0x6464FF, 197},  // alpha 1 halfway
        {1500, 90450, 0x6464FF, 99},
        {1500, 90225, 0x6F6FF4, 99},  // 0.5 + sin(45 degrees) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power) + " at " + std::to_string(c.clock));
        power = c.power;
        Draw(c.clock, [] {
            DrawPowerBar();
            ExpectWhiteAndOpaque();
        });
        EXPECT_PIXEL(3, 28, c.fill);
        EXPECT_PIXEL(1, 28, kBackground);
        if (c.lastFillX > 1) {
            EXPECT_PIXEL(c.lastFillX, 28, c.fill);
        }
        EXPECT_PIXEL(c.lastFillX + 2, 28, kBackground);
        // Black separators one column wide at 194/3 and 394/3.
        EXPECT_PIXEL(64, 28, kBlack);
        EXPECT_PIXEL(131, 28, kBlack);
        for (int x : {63, 65, 130, 132}) {
            EXPECT_FALSE(Near(hl::Pixel(x, 28), kBlack)) << x;
        }
        EXPECT_PIXEL(64, 21, kBackground);  // separators span the fill's rows only
        EXPECT_PIXEL(64, 33, kBlack);
        EXPECT_PIXEL(64, 34, kBackground);
    }
}

TEST_F(HudTest, NumbersUseTheDigitPicturesSideBySide) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {{"", 0},
                          {"7", DigitWidth(7)},
                          {"-7", DigitWidth(0) + DigitWidth(7)},
                          {"10000", DigitWidth(1) + 4 * DigitWidth(0)},
                          {"a 9", 2 * DigitWidth(0) + DigitWidth(9)}};
    Draw(1000, [&] {
        for (const auto& c : cases)
            EXPECT_EQ(NumberWidth(c.text), c.width) << c.text;
        DrawNumber("", 50, 50);
        DrawNumber("-7", 100, 100);  // a minus draws the picture of 0
        DrawNumber("1 9", 300, 100);
        ExpectWhiteAndOpaque();
    });
    EXPECT_PIXEL(50, 50, kBlack);
    EXPECT_PIXEL(100, 100, DigitColour(0));
    EXPECT_PIXEL(100 + DigitWidth(0), 100, DigitColour(7));
    EXPECT_PIXEL(300, 100, DigitColour(1));
    EXPECT_PIXEL(300 + DigitWidth(1), 100, DigitColour(0));
    EXPECT_PIXEL(300 + DigitWidth(1) + DigitWidth(0), 100, DigitColour(9));
    EXPECT_PIXEL(300, 110, kBlack);  // 10 pixels high about y
}

TEST_F(HudTest, LayersScrollByTheirSpeedsAndCloudsAddLight) {
    // A star picture of one white row in eight, a cloud of dim red everywhere.
    folder.Picture("Textures/s.png", 4, 8, 0x00000000u);
    {
        std::vector<uint32_t> rows(4 * 8, 0);
        for (int x = 0; x < 4; ++x)
            rows[static_cast<size_t>(x)] = 0xFFFFFFFFu;
        ASSERT_TRUE(fw::WritePngFile("Textures/s.png", 4, 8, rows));
    }
    folder.Picture("Textures/c.png", 4, 8, 0xFF500000u);
    Draw(1000, [] {
        starsImage = fw::LoadImage("./Textures/s.png");
        cloudImage = fw::LoadImage("./Textures/c.png");
        frameTime = 1;
        DrawStars();  // the first frame: offset 0
        EXPECT_EQ(starsOffset, 0.125f);
        frameTime = 16;
        fw::Cls();
        fw::SetAlpha(0.3);  // DrawStars sets alpha 1 itself
        DrawStars();        // drawn at 0.125, then moves 2
        EXPECT_EQ(starsOffset, 2.125f);
        fw::Cls();
        DrawStars();  // drawn at 2.125
        EXPECT_DOUBLE_EQ(fw::GetAlpha(), 1.0);
        fw::SetColor(255, 255, 255);
        DrawClouds();
        EXPECT_EQ(cloudOffset, 0.2f * 16);
        EXPECT_EQ(fw::GetBlend(), fw::ALPHABLEND);
    });
    // Handle (2, 4): the star rows lie at offset - 4 + 8k, here 2.125 - 4 + 8 = 6.125: row 6
    // holds the star, and row 7, an eighth of a pixel into it, takes an eighth of its light.
    EXPECT_PIXEL(1, 6, 0xFFFFFF);  // white plus red stays white
    EXPECT_PIXEL(1, 14, 0xFFFFFF);
    EXPECT_PIXEL(1, 4, 0x500000);  // black plus the cloud's red
    EXPECT_PIXEL(300, 7, 0x540404);
    EXPECT_PIXEL(300, 10, 0x500000);
}

TEST_F(HudTest, OffsetsStayWithinOnePictureHeight) {
    folder.Picture("Textures/s.png", 4, 64, 0xFFFFFFFFu);
    Draw(1000, [] {
        starsImage = fw::LoadImage("./Textures/s.png");
        cloudImage = fw::LoadImage("./Textures/s.png");
        frameTime = 1000;  // 125 and 200 px a call
        for (int i = 0; i < 100; ++i) {
            DrawStars();
            DrawClouds();
        }
        // 12500 px and 20000 px, modulo 64.
        EXPECT_FLOAT_EQ(starsOffset, 20.0f);
        EXPECT_FLOAT_EQ(cloudOffset, 32.0f);
    });
}

}  // namespace
}  // namespace shooter::test
