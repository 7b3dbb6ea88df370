// Drawing state and primitives, read back from the headless frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "core_test_util.h"
#include "fw/display.h"
#include "fw/draw.h"
#include "fw/headless.h"

namespace {

namespace hl = fw::headless;
using fw::test::ColourDistance;
using fw::test::DrawOneFrame;

// kBackground and kInk must match the values PrepareInk passes to SetClsColor and SetColor
// (0x10,0x20,0x30 and 0xF0,0xE0,0xD0), because InkedPixels compares whole pixels exactly.
constexpr uint32_t kBackground = 0x102030;
constexpr uint32_t kInk = 0xF0E0D0;

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the frame that is not the background.
PixelSet InkedPixels(int w, int h) {
    // Any pixel that is neither background nor exact ink, such as a blended edge, records a
    // failure but is still added, so the caller's set comparison reports it too.
    PixelSet inked;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = hl::Pixel(x, y);
            if (p != kBackground) {
                EXPECT_EQ(p, kInk) << "at " << x << "," << y;
                inked.insert({x, y});
            }
        }
    }
    return inked;
}

// Clears the frame to kBackground and sets the ink to kInk; it runs inside the draw callback after
// Graphics, because the first test shows Graphics puts the colour back to white.
void PrepareInk() {
    fw::SetClsColor(0x10, 0x20, 0x30);
    fw::Cls();
    fw::SetColor(0xF0, 0xE0, 0xD0);
}

// The sum 3 * 255 can only come from all three channels at 255, since the clamp test shows no
// channel exceeds 255. So the defaults checked here are white, alpha 1, ALPHABLEND and scale 1.
TEST(Cls, FillsTheWholeFrameWithTheClearColourAndGraphicsResetsState) {
    DrawOneFrame(40, 30, [] {
        int r, g, b;
        fw::GetColor(r, g, b);
        EXPECT_EQ(r + g + b, 3 * 255);
        EXPECT_EQ(fw::GetAlpha(), 1.0);
        EXPECT_EQ(fw::GetBlend(), fw::ALPHABLEND);
        float sx, sy;
        fw::GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        EXPECT_EQ(sy, 1.0f);
        // These changes are made only to show that the second Graphics call below discards them.
        fw::SetColor(1, 2, 3);
        fw::SetAlpha(0.5);
        fw::SetScale(2, 3);
        fw::SetClsColor(7, 8, 9);
        // A second Graphics starts from the defaults again.
        ASSERT_TRUE(fw::Graphics(40, 30));
        fw::GetColor(r, g, b);
        EXPECT_EQ(r + g + b, 3 * 255);
        fw::GetScale(sx, sy);
        EXPECT_EQ(sx, 1.0f);
        fw::Cls();
        EXPECT_EQ(fw::GraphicsWidth(), 40);
        EXPECT_EQ(fw::GraphicsHeight(), 30);
        // Only the last Cls decides the frame: 200, 100, 50 are 0xC8, 0x64, 0x32, so every one of
        // the 40 x 30 pixels must read 0xC86432.
        fw::SetClsColor(200, 100, 50);
        fw::Cls();
    });
    ASSERT_EQ(hl::FrameWidth(), 40);
    ASSERT_EQ(hl::FrameHeight(), 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(hl::Pixel(x, y), 0xC86432u) << x << "," << y;
    }
}

// Runs outside any headless Run, so the setters and getters work without a display. Colour
// channels clamp to 0..255 (300 gives 255, -5 gives 0).
TEST(DrawState, ColourAndAlphaAreClamped) {
    fw::SetColor(300, -5, 128);
    int r, g, b;
    fw::GetColor(r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 128);
    // Each pair is (value given to SetAlpha, value GetAlpha must return): alpha clamps to [0, 1],
    // and in-range values come back unchanged.
    const std::pair<double, double> alphas[] = {{2.0, 1.0}, {-1.0, 0.0}, {0.25, 0.25}, {1.0, 1.0}};
    for (auto [given, kept] : alphas) {
        fw::SetAlpha(given);
        EXPECT_EQ(fw::GetAlpha(), kept) << given;
    }
    // Scale is not clamped to 1: 0.5 and 2.0 are returned as given.
    fw::SetScale(0.5, 2.0);
    float sx, sy;
    fw::GetScale(sx, sy);
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, 2.0f);
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
};

// Each case runs twice, with and without the end pixel. "single pixel" has zero steps, so it inks
// (6,6) only with the flag and nothing without it.
TEST(DrawLine, CoversStartToEndAndTheEndPixelOnlyWithTheFlag) {
    const LineCase cases[] = {
        {"horizontal", 2, 5, 12, 5},  {"horizontal back", 12, 5, 2, 5},
        {"vertical", 7, 1, 7, 14},    {"vertical up", 7, 14, 7, 1},
        {"diagonal", 1, 1, 11, 11},   {"anti-diagonal", 14, 2, 4, 12},
        {"single pixel", 6, 6, 6, 6},
    };
    for (const LineCase& c : cases) {
        for (bool lastPixel : {true, false}) {
            DrawOneFrame(16, 16, [&] {
                PrepareInk();
                fw::DrawLine(static_cast<float>(c.x1), static_cast<float>(c.y1),
                             static_cast<float>(c.x2), static_cast<float>(c.y2), lastPixel);
            });
            // Straight and 45-degree lines have one right answer: every pixel stepped through.
            PixelSet expected;
            // steps is the longer axis span, and sx and sy are -1, 0 or 1. For example
            // "anti-diagonal" 14,2 to 4,12 gives steps 10, sx -1, sy 1, so 11 pixels from (14,2)
            // to (4,12) with the flag and 10 without.
            const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
            const int sx = (c.x2 > c.x1) - (c.x2 < c.x1), sy = (c.y2 > c.y1) - (c.y2 < c.y1);
            for (int i = 0; i < steps + (lastPixel ? 1 : 0); ++i) {
                expected.insert({c.x1 + i * sx, c.y1 + i * sy});
            }
            EXPECT_EQ(InkedPixels(16, 16), expected) << c.name << " lastPixel=" << lastPixel;
        }
    }
}

// Shallow and steep lines can be stepped in more than one valid way, so only properties are
// checked: the count, both ends and the distance from the ideal line.
TEST(DrawLine, ShallowAndSteepLinesHaveOnePixelPerStepCloseToTheIdealLine) {
    const LineCase cases[] = {
        {"shallow", 1, 2, 18, 7}, {"steep", 3, 1, 9, 18}, {"shallow back", 18, 7, 1, 2}};
    for (const LineCase& c : cases) {
        for (bool lastPixel : {true, false}) {
            DrawOneFrame(20, 20, [&] {
                PrepareInk();
                fw::DrawLine(static_cast<float>(c.x1), static_cast<float>(c.y1),
                             static_cast<float>(c.x2), static_cast<float>(c.y2), lastPixel);
            });
            PixelSet inked = InkedPixels(20, 20);
            const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
            // There is one pixel per step of the longer axis. For "shallow" 1,2 to 18,7 that is 17
            // steps, so 18 pixels with the flag and 17 without.
            EXPECT_EQ(static_cast<int>(inked.size()), steps + (lastPixel ? 1 : 0)) << c.name;
            EXPECT_TRUE(inked.count({c.x1, c.y1})) << c.name;
            EXPECT_EQ(inked.count({c.x2, c.y2}) == 1, lastPixel) << c.name;
            // The perpendicular distance is the cross product of the line direction and the pixel
            // offset, divided by the length. A limit of 0.75 allows rounding to the nearer pixel
            // plus a little slack.
            const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
            for (auto [x, y] : inked) {
                double distance =
                    std::fabs((c.y2 - c.y1) * (x - c.x1) - (c.x2 - c.x1) * (y - c.y1)) / len;
                EXPECT_LE(distance, 0.75) << c.name << " at " << x << "," << y;
            }
        }
    }
}

// Endpoints a billion or more pixels away must be clipped to the frame first; stepping through
// them pixel by pixel would not finish in reasonable time.
TEST(DrawLine, FarEndPointsAreClippedNotStepped) {
    DrawOneFrame(16, 16, [] {
        PrepareInk();
        fw::DrawLine(-1e9f, 8, 1e9f, 8, true);
        fw::DrawLine(3, -1e30f, 3, 1e30f, true);
    });
    PixelSet inked = InkedPixels(16, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(inked.count({i, 8})) << i;
        EXPECT_TRUE(inked.count({3, i})) << i;
    }
    // Two 16-pixel lines that share (3,8) give 31 distinct pixels, so nothing was drawn outside
    // row 8 and column 3.
    EXPECT_EQ(inked.size(), 31u);
}

// A negative width or height extends left or up from the corner: {8,8,-3,-2} covers x 5..7 and y
// 6..7. Zero width draws nothing, and parts off the frame are clipped.
TEST(DrawRect, FillsFromTheCornerByWidthAndHeight) {
    struct Case {
        float x, y, w, h;
        int left, top, right, bottom;  // pixels covered: [left, right) x [top, bottom)
    };
    const Case cases[] = {
        {3, 4, 5, 2, 3, 4, 8, 6},         {0, 0, 16, 16, 0, 0, 16, 16}, {-4, -4, 6, 7, 0, 0, 2, 3},
        {10, 10, 20, 20, 10, 10, 16, 16}, {5, 5, 0, 3, 0, 0, 0, 0},     {8, 8, -3, -2, 5, 6, 8, 8},
        {2, 3, 1, 1, 2, 3, 3, 4},
    };
    for (const Case& c : cases) {
        DrawOneFrame(16, 16, [&] {
            PrepareInk();
            fw::DrawRect(c.x, c.y, c.w, c.h);
        });
        PixelSet expected;
        for (int y = c.top; y < c.bottom; ++y) {
            for (int x = c.left; x < c.right; ++x)
                expected.insert({x, y});
        }
        EXPECT_EQ(InkedPixels(16, 16), expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// Alpha blend gives src*a + dst*(1-a): half red over blue is 0x80 red and 0x80 blue. Additive
// gives dst + src*a, saturating at 255: 0x32 + 100 = 0x96, and 0xC8 + 100 gives 0xFF.
TEST(Blend, AlphaAndAdditiveFormulas) {
    struct Case {
        const char* name;
        uint32_t background;
        int r, g, b;
        double alpha;
        int blend;
        uint32_t expected;
    };
    const Case cases[] = {
        {"half red over blue", 0x0000FF, 255, 0, 0, 0.5, fw::ALPHABLEND, 0x800080},
        {"quarter white over black", 0x000000, 255, 255, 255, 0.25, fw::ALPHABLEND, 0x404040},
        {"opaque replaces", 0x123456, 10, 20, 30, 1.0, fw::ALPHABLEND, 0x0A141E},
        {"transparent keeps", 0x123456, 10, 20, 30, 0.0, fw::ALPHABLEND, 0x123456},
        {"additive adds", 0x323C46, 100, 100, 100, 1.0, fw::LIGHTBLEND, 0x96A0AA},
        {"additive half", 0x323C46, 100, 100, 100, 0.5, fw::LIGHTBLEND, 0x646E78},
        {"additive saturates", 0xC8C8C8, 100, 0, 200, 1.0, fw::LIGHTBLEND, 0xFFC8FF},
        {"alpha clamped above", 0x000000, 200, 0, 0, 7.0, fw::ALPHABLEND, 0xC80000},
        {"alpha clamped below", 0x00FF00, 200, 0, 0, -3.0, fw::ALPHABLEND, 0x00FF00},
    };
    for (const Case& c : cases) {
        // Shape 0 is a rectangle and shape 1 a line from x 2 to 5 on row 3. Both cover (3,3), so
        // the line path and the rectangle path must blend alike.
        for (int shape = 0; shape < 2; ++shape) {
            DrawOneFrame(8, 8, [&] {
                fw::SetClsColor(c.background >> 16, (c.background >> 8) & 0xFF,
                                c.background & 0xFF);
                fw::Cls();
                fw::SetColor(c.r, c.g, c.b);
                fw::SetAlpha(c.alpha);
                fw::SetBlend(c.blend);
                if (shape == 0) {
                    fw::DrawRect(2, 2, 4, 4);
                } else {
                    fw::DrawLine(2, 3, 6, 3, false);
                }
            });
            EXPECT_LE(ColourDistance(hl::Pixel(3, 3), c.expected), 2)
                << c.name << (shape ? " line " : " rect ") << std::hex << hl::Pixel(3, 3);
            // (0,0) lies outside both shapes, so the blend must not touch the rest of the frame.
            EXPECT_EQ(hl::Pixel(0, 0), c.background) << c.name;
        }
    }
}

// With draw off, state calls still run but the frame is never written: (5,5) reads 0 rather than
// the white clear colour, yet the frame size is still known.
TEST(Headless, WithoutRasterisingDrawingKeepsStateAndTouchesNoPixel) {
    hl::Options options;
    options.draw = false;
    int frames = 0;
    // Returns true after frames 1 and 2 and false after frame 3, which stops the endless loop once
    // 3 frames are presented.
    options.onFlip = [&](int) { return ++frames < 3; };
    hl::Result result = hl::Run(
        [] {
            ASSERT_TRUE(fw::Graphics(32, 32));
            for (;;) {
                fw::SetClsColor(255, 255, 255);
                fw::Cls();
                fw::SetColor(1, 2, 3);
                fw::DrawRect(0, 0, 32, 32);
                fw::DrawLine(0, 0, 31, 31);
                fw::Flip(0);
            }
        },
        options);
    EXPECT_TRUE(result.stoppedByHarness);
    EXPECT_EQ(result.framesPresented, 3);
    EXPECT_EQ(hl::Pixel(5, 5), 0u);
    EXPECT_EQ(hl::FrameWidth(), 32);
}

// maxFrames ends the loop after 5 presents. Graphics without a depth argument gives a window, not
// full screen.
TEST(Headless, MaxFramesStopsAnEndlessLoopAndFramesCanBeSaved) {
    hl::Options options;
    options.maxFrames = 5;
    hl::Result result = hl::Run(
        [] {
            fw::AppTitle("endless");
            fw::Graphics(20, 10);
            for (;;) {
                fw::SetClsColor(0, 128, 255);
                fw::Cls();
                fw::Flip(0);
            }
        },
        options);
    EXPECT_TRUE(result.stoppedByHarness);
    EXPECT_EQ(result.framesPresented, 5);
    EXPECT_EQ(hl::WindowTitle(), "endless");
    EXPECT_FALSE(hl::FullScreen());
    const std::string path = ::testing::TempDir() + "fw_core_frame.png";
    EXPECT_TRUE(hl::SaveFrame(path));
    std::remove(path.c_str());
}

// A zero or negative size, or a width of 100000, must fail with a non-empty reason and leave
// GraphicsWidth at 0.
TEST(Graphics, BadSizesOrAFailingDisplayGiveFalseWithAReason) {
    hl::Run([] {
        for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
            EXPECT_FALSE(fw::Graphics(w, h)) << w << "x" << h;
            EXPECT_FALSE(fw::LastGraphicsError().Empty());
            EXPECT_EQ(fw::GraphicsWidth(), 0);
        }
        // Drawing with no display open does nothing and does not crash.
        fw::Cls();
        fw::DrawRect(0, 0, 10, 10);
        fw::DrawLine(0, 0, 10, 10);
        fw::Flip(0);
    });
    hl::Options options;
    // A failed display open presents no frame and never takes the title, so the window title stays
    // empty.
    options.displayFails = true;
    bool opened = true;
    hl::Result result = hl::Run([&] { opened = fw::Graphics(800, 600, 32); }, options);
    EXPECT_FALSE(opened);
    EXPECT_EQ(result.framesPresented, 0);
    EXPECT_EQ(hl::WindowTitle(), "");
    // A depth argument (32 here) opens full screen at the logical size 800 x 600.
    hl::Run([] { fw::Graphics(800, 600, 32); });
    EXPECT_TRUE(hl::FullScreen());
    EXPECT_EQ(hl::FrameWidth(), 800);
}

// The title is read when Graphics opens the display, so a later AppTitle call does not change the
// window. Each Run starts again from kDefaultAppTitle.
TEST(AppTitle, TakenWhenTheDisplayOpensAndDefaultAgainInEachRun) {
    hl::Run([] {
        fw::AppTitle("first");
        fw::Graphics(8, 8);
        fw::AppTitle("too late");
    });
    EXPECT_EQ(hl::WindowTitle(), "first");
    hl::Run([] {
        EXPECT_EQ(fw::AppTitle().Bytes(), fw::kDefaultAppTitle);
        fw::Graphics(8, 8);
    });
    EXPECT_EQ(hl::WindowTitle(), fw::kDefaultAppTitle);
}

}  // namespace
