// Every shipped picture through the game's own loader, at the cell layouts the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fw/image.h"
#include "game_constants.h"

namespace {

// Ends with a slash, so picture names can be appended directly.
const std::string kTextures = std::string(SHOOTER_PROGRAM_DIR) + "/Textures/";

class PicturesTest : public ::testing::Test {
  protected:
    // The handle checks below expect HandleX to be half the width, which this setting is switched
    // on for during each test.
    void SetUp() override { fw::AutoMidHandle(true); }
    void TearDown() override { fw::AutoMidHandle(false); }

    static fw::Image Load(const std::string& name) { return fw::LoadImage(kTextures + name, -1); }
    // The alpha is the top byte of an ARGB pixel, in the range 0..255.
    static uint32_t Alpha(uint32_t argb) { return argb >> 24; }
};

struct Strip {
    const char* file;
    int cellW, cellH, count;
};

TEST_F(PicturesTest, StripsCutIntoTheCellsTheGameAsksFor) {
    const Strip strips[] = {
        {"player.png", shooter::kShipCellWidth, shooter::kShipCellHeight, shooter::kShipFrames},
        {"health.png", shooter::kPickupCellSize, shooter::kPickupCellSize, shooter::kPickupFrames}};
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.file);
        const fw::Image image =
            fw::LoadAnimImage(kTextures + s.file, s.cellW, s.cellH, 0, s.count, -1);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Frames(), s.count);
        EXPECT_EQ(image->width, s.cellW);
        EXPECT_EQ(image->height, s.cellH);
        EXPECT_FLOAT_EQ(image->HandleX(), s.cellW / 2.0f);
        EXPECT_FLOAT_EQ(image->HandleY(), s.cellH / 2.0f);
        // Exactly that many cells: one more would not fit.
        EXPECT_FALSE(fw::LoadAnimImage(kTextures + s.file, s.cellW, s.cellH, 0, s.count + 1, -1));
        for (int f = 0; f < s.count; ++f) {
            // A cell passes if any 64-bit word of its mask is nonzero, meaning it has at least one
            // solid pixel.
            const auto& mask = image->Mask(f);
            EXPECT_TRUE(std::any_of(mask.begin(), mask.end(), [](uint64_t w) { return w != 0; }))
                << "cell " << f << " has no solid pixel";
        }
    }
}

TEST_F(PicturesTest, SinglePicturesLoadAtTheirSizes) {
    struct Single {
        const char* file;
        int width, height;  // 0: any size
    };
    const Single singles[] = {
        {"title.png", 800, 600},
        {"info.png", 800, 600},
        {"warning.png", 800, 600},
        {"gameover.png", 0, 0},
        {"stars.png", 0, 0},
        {"cloud.png", 0, 0},
        {"explosion1.png", 0, 0},
        {"explosion2.png", 0, 0},
        {"laser.png", 0, 0},
        {"laser2.png", 0, 0},
        {"laser3.png", 0, 0},
        {"enemy_dart.png", 0, 0},
        {"enemy_skimmer.png", 0, 0},
        {"enemy_hornet.png", 0, 0},
        {"enemy_mine.png", 0, 0},
        {"enemy_gunship.png", 0, 0},
        {"enemy_dreadnought.png", 0, 0},
    };
    for (const Single& s : singles) {
        SCOPED_TRACE(s.file);
        const fw::Image image = Load(s.file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Frames(), 1);
        if (s.width) {
            EXPECT_EQ(image->width, s.width);
            EXPECT_EQ(image->height, s.height);
        }
        EXPECT_FLOAT_EQ(image->HandleX(), image->width / 2.0f);
    }
    // The player's explosion is the larger one.
    EXPECT_GT(Load("explosion2.png")->width, Load("explosion1.png")->width);
}

TEST_F(PicturesTest, DigitsShareOneHeight) {
    int height = -1;
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const fw::Image digit = Load("Num/" + std::to_string(d) + ".png");
        ASSERT_TRUE(digit);
        if (height < 0) height = digit->height;
        EXPECT_EQ(digit->height, height);
        EXPECT_GT(digit->width, 0);
    }
    EXPECT_GE(height, 16);
}

TEST_F(PicturesTest, ShotsHaveEvenHeightsAndLookTheSameUpsideDown) {
    int lastHeight = 0;
    for (const char* file : {"laser.png", "laser2.png", "laser3.png"}) {
        SCOPED_TRACE(file);
        const fw::Image shot = Load(file);
        ASSERT_TRUE(shot);
        // An even height is the layout the generator relies on to place a shot exactly on its
        // shooter's edge.
        EXPECT_EQ(shot->height % 2, 0);
        EXPECT_GT(shot->height, lastHeight);  // stronger shots are bigger
        lastHeight = shot->height;
        const auto& px = shot->Pixels(0);
        // Compares each pixel's alpha with the alpha of the pixel mirrored top to bottom. A
        // difference of up to 2 out of 255 is tolerated.
        for (int y = 0; y < shot->height; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                const uint32_t a = px[static_cast<size_t>(y * shot->width + x)];
                const uint32_t b =
                    px[static_cast<size_t>((shot->height - 1 - y) * shot->width + x)];
                ASSERT_LE(std::abs(static_cast<int>(Alpha(a)) - static_cast<int>(Alpha(b))), 2)
                    << "at " << x << "," << y;
            }
        }
    }
}

// Mean channel difference between pixel pairs (x0, y) / (x1, y) down the picture, or rows.
double MeanStep(const fw::TImage& image, bool columns, int i0, int i1) {
    const auto& px = image.Pixels(0);
    const int n = columns ? image.height : image.width;
    double sum = 0;
    // With columns true, column i0 is compared with column i1 on every row. With columns false,
    // row i0 is compared with row i1 across every column.
    for (int k = 0; k < n; ++k) {
        const size_t a = columns ? static_cast<size_t>(k * image.width + i0)
                                 : static_cast<size_t>(i0 * image.width + k);
        const size_t b = columns ? static_cast<size_t>(k * image.width + i1)
                                 : static_cast<size_t>(i1 * image.width + k);
        // All four bytes are added, alpha included, so dividing by n*4 gives the mean per channel.
        // Example: n = 100 with one pair differing by 10 in each channel gives 40 / 400 = 0.1.
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(static_cast<int>((px[a] >> shift) & 0xFF) -
                            static_cast<int>((px[b] >> shift) & 0xFF));
    }
    return sum / (n * 4);
}

TEST_F(PicturesTest, BackdropLayersTileWithoutASeam) {
    for (const char* file : {"stars.png", "cloud.png"}) {
        SCOPED_TRACE(file);
        const fw::Image layer = Load(file);
        ASSERT_TRUE(layer);
        const int w = layer->width;
        const int h = layer->height;
        // Across the wrap the picture changes no more than between neighbours inside it.
        const double inside = std::max(MeanStep(*layer, true, w / 2 - 1, w / 2),
                                       MeanStep(*layer, false, h / 2 - 1, h / 2));
        // Compares the last column with the first, as they meet when the layer wraps. The +1.0
        // keeps a flat layer, whose inside step is 0, from needing an exact match.
        EXPECT_LE(MeanStep(*layer, true, w - 1, 0), inside * 1.5 + 1.0);
        EXPECT_LE(MeanStep(*layer, false, h - 1, 0), inside * 1.5 + 1.0);
    }
    // The star layer is drawn opaque.
    const fw::Image stars = Load("stars.png");
    const auto& px = stars->Pixels(0);
    // Every star pixel must have an alpha of 0xFF.
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; }));
}

// Bounding box of a frame's solid pixels (alpha >= 128).
struct Solid {
    int x0, y0, x1, y1;
};
Solid SolidBox(const fw::TImage& image, int frame) {
    // The box starts inverted. A frame with no pixel at alpha 128 or above keeps x1 and y1 at -1,
    // which gives a width of zero or less.
    Solid box{image.width, image.height, -1, -1};
    const auto& px = image.Pixels(frame);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((px[static_cast<size_t>(y * image.width + x)] >> 24) < 128) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                   std::max(box.y1, y)};
        }
    }
    return box;
}

TEST_F(PicturesTest, ShipNarrowsEvenlyAsItBanks) {
    const fw::Image ship = fw::LoadAnimImage(kTextures + "player.png", shooter::kShipCellWidth,
                                             shooter::kShipCellHeight, 0, shooter::kShipFrames, -1);
    ASSERT_TRUE(ship);
    // The width counts both end columns, so it is x1 - x0 + 1.
    auto width = [&](int frame) {
        const Solid b = SolidBox(*ship, frame);
        return b.x1 - b.x0 + 1;
    };
    // Level flight is the widest; the further the bank, the narrower, alike on both sides.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(width(6 - k), width(6 - k + 1));
        EXPECT_LE(width(6 + k), width(6 + k - 1));
        EXPECT_LE(std::abs(width(6 - k) - width(6 + k)), 3);
    }
    // Uses integer arithmetic. A level width of 80 requires frame 1 to be under 60 pixels wide.
    EXPECT_LT(width(1), width(6) * 3 / 4);
    // The outermost frames must match the steepest bank seen in play, frame 1 on one side and
    // frame 11 on the other.
    EXPECT_EQ(width(0), width(1));
    EXPECT_EQ(width(12), width(11));
    // The level ship's solid body is centred on its handle and keeps inside its cell.
    const Solid level = SolidBox(*ship, 6);
    // The midpoint, rounded down by integer division, must lie within one pixel of column 48.
    EXPECT_LE(std::abs((level.x0 + level.x1) / 2 - 48), 1);
    // These two bounds keep at least one clear column at the left edge and at the right edge of
    // the cell.
    EXPECT_GE(level.x0, 1);
    EXPECT_LE(level.x1, 95);
}

TEST_F(PicturesTest, FullScreenPicturesLeaveTheGameVisible) {
    struct Clear {
        const char* file;
        // The box is half-open: columns x0 to x1-1 and rows y0 to y1-1 are checked.
        int x0, y0, x1, y1;  // a box the game draws under the picture
        const char* what;
    };
    const Clear areas[] = {
        {"title.png", 552, 327, 648, 393, "the ship"},
        {"title.png", 190, 560, 420, 590, "the best score"},
        {"info.png", 352, 467, 448, 533, "the ship"},
        {"info.png", 0, 0, 200, 36, "the bars"},
        {"info.png", 764, 5, 799, 35, "the score"},
        {"warning.png", 200, 200, 600, 500, "the play"},
    };
    for (const Clear& c : areas) {
        SCOPED_TRACE(std::string(c.file) + " over " + c.what);
        const fw::Image screen = Load(c.file);
        ASSERT_TRUE(screen);
        const auto& px = screen->Pixels(0);
        uint32_t most = 0;
        for (int y = c.y0; y < c.y1; ++y)
            for (int x = c.x0; x < c.x1; ++x)
                most = std::max(most, Alpha(px[static_cast<size_t>(y * screen->width + x)]));
        // Over the whole box, no pixel may be more than 40 out of 255 opaque.
        EXPECT_LE(most, 40u);
    }
}

}  // namespace
