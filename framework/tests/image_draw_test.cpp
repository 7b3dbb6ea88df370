// Drawing pictures into the headless frame: placement, tint, blending, scale, tiling, textures.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fw/display.h"
#include "fw/draw.h"
#include "fw/headless.h"
#include "fw/image.h"
#include "fw/png.h"
#include "media_test_util.h"

namespace fw {
namespace {

namespace hl = headless;

// kBackground must stay equal to the SetClsColor(0, 0, 0x40) in DrawFrame; InkedBox and many
// expectations compare against it exactly.
constexpr int kSize = 64;
constexpr uint32_t kBackground = 0x000040;

// Opens a 64 x 64 headless display cleared to the background, draws, and presents one frame.
void DrawFrame(const std::function<void()>& draw) {
    // If an ASSERT inside the callback fails, it returns before Flip. The frame-count check below
    // then fails the test instead of letting it read a frame that was never presented.
    const hl::Result result = hl::Run([&] {
        ASSERT_TRUE(Graphics(kSize, kSize));
        SetClsColor(0, 0, 0x40);
        Cls();
        draw();
        Flip(0);
    });
    ASSERT_EQ(result.framesPresented, 1);
}

// This is the largest difference over the three colour channels, the same rule as ColourDistance,
// used as the rounding tolerance in the blend checks.
int Distance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
    return worst;
}

// A one-frame image filled with one ARGB colour.
Image Filled(int w, int h, uint32_t argb, int flags = MASKEDIMAGE) {
    // One frame is locked, filled pixel by pixel, then unlocked; the unlock test shows unlocking
    // is what makes new pixels visible to drawing. The default MASKEDIMAGE is not smoothed when
    // scaled, so edges stay sharp.
    const Image image = CreateImage(w, h, 1, flags);
    TPixmap p = LockImage(image);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(p, x, y, argb);
    UnlockImage(image);
    return image;
}

// The frame pixels that differ from the background, as a rectangle; empty when none.
struct Box {
    // The box starts inverted (left and top 64, right and bottom -1), so the first inked pixel
    // sets all four and an untouched frame equals Box{}. Right and bottom are inclusive.
    int left = kSize, top = kSize, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};

Box InkedBox() {
    Box b;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (hl::Pixel(x, y) != kBackground) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The 4 x 3 image's handle lands on (x, y), and scale multiplies both size and handle. Example
// "scale 2 about the handle": left 32 - 2*2 = 28, top 32 - 1*2 = 30, right 28 + 8 - 1 = 35, bottom
// 30 + 6 - 1 = 35.
TEST(DrawImage, PutsTheHandleAtThePositionAndScalesAboutIt) {
    const struct {
        const char* name;
        float hx, hy, x, y, scale;
        Box box;
    } cases[] = {
        {"no handle", 0, 0, 10, 20, 1, {10, 20, 13, 22}},
        {"handle", 1, 2, 10, 20, 1, {9, 18, 12, 20}},
        {"scale 2 about the handle", 2, 1, 32, 32, 2, {28, 30, 35, 35}},
        {"scale 3 at the corner", 0, 0, 5, 6, 3, {5, 6, 16, 14}},
        {"partly off the frame", 0, 0, -2, 62, 1, {0, 62, 1, 63}},
    };
    for (const auto& c : cases) {
        // Every pixel inside the box must be exactly red, so a masked image shows no blended edge
        // even at scale 2 or 3.
        const Image image = Filled(4, 3, 0xffff0000);
        SetImageHandle(image, c.hx, c.hy);
        DrawFrame([&] {
            SetScale(c.scale, c.scale);
            DrawImage(image, c.x, c.y);
        });
        EXPECT_EQ(InkedBox(), c.box) << c.name;
        for (int y = c.box.top; y <= c.box.bottom; ++y)
            for (int x = c.box.left; x <= c.box.right; ++x)
                ASSERT_EQ(hl::Pixel(x, y), 0xff0000u) << c.name << " at " << x << "," << y;
    }
}

// Texel times colour/255, then blended with texel alpha times SetAlpha. "texel alpha times alpha":
// about 0.5 * 0.5 = 0.25 of white over 0x000040 gives 0x40 red and green and 255*0.25 + 64*0.75 ≈
// 0x70 blue. Additive adds onto the background blue 0x40.
TEST(DrawImage, TintsByColourAndAlphaAndBlends) {
    const struct {
        const char* name;
        uint32_t texel;
        int r, g, b;
        double alpha;
        int blend;
        uint32_t want;
    } cases[] = {
        {"opaque", 0xff80ff40, 255, 255, 255, 1, ALPHABLEND, 0x80ff40},
        {"colour multiplies", 0xff80ff40, 255, 128, 0, 1, ALPHABLEND, 0x808000},
        {"alpha blends", 0xffffffff, 255, 255, 255, 0.5, ALPHABLEND, 0x8080a0},
        {"texel alpha times alpha", 0x80ffffff, 255, 255, 255, 0.5, ALPHABLEND, 0x404070},
        {"transparent texel", 0x00ffffff, 255, 255, 255, 1, ALPHABLEND, kBackground},
        {"additive", 0xff204080, 255, 255, 255, 1, LIGHTBLEND, 0x2040c0},
        {"additive with alpha", 0xff4080ff, 255, 255, 255, 0.5, LIGHTBLEND, 0x2040bf},
        {"additive saturates", 0xffffffff, 255, 255, 255, 1, LIGHTBLEND, 0xffffff},
        {"additive transparent texel", 0x00ffffff, 255, 255, 255, 1, LIGHTBLEND, kBackground},
    };
    for (const auto& c : cases) {
        const Image image = Filled(8, 8, c.texel);
        DrawFrame([&] {
            SetColor(c.r, c.g, c.b);
            SetAlpha(c.alpha);
            SetBlend(c.blend);
            DrawImage(image, 20, 20);
        });
        EXPECT_LE(Distance(hl::Pixel(24, 24), c.want), 2)
            << c.name << std::hex << ": got " << hl::Pixel(24, 24) << " want " << c.want;
        // Column 19 is just left of the image at x 20, so nothing spills past its edge.
        EXPECT_EQ(hl::Pixel(19, 24), kBackground) << c.name;
    }
}

// Worked example, "quarter": texels span 2.25..4.25, with centres at 2.75 and 3.75. Pixel 3's
// centre 3.5 lies three quarters of the way from red to blue, giving 0x40 red and 0xbf blue. A
// centre exactly on the right edge, as in "minus one and a half", is not covered.
TEST(DrawImage, FractionsOfAPixelCountAsOnTheWindow) {
    // One row of a filtered picture: the frame's row 10 after drawing it at (x, 10); a pixel is
    // covered when its centre lies inside, and colours between texel centres are blended.
    const struct {
        const char* name;
        std::vector<uint32_t> texels;
        float x;
        std::vector<uint32_t> want;  // columns 0 .. want.size() - 1
    } cases[] = {
        {"three quarters",
         {0xffffffff, 0xffffffff},
         10.75f,
         {kBackground, kBackground, kBackground, kBackground, kBackground, kBackground, kBackground,
          kBackground, kBackground, kBackground, kBackground, 0xffffff, 0xffffff, kBackground}},
        {"half: blended between texels",
         {0xffffffff, 0xff000000},
         0.5f,
         {0xffffff, 0x808080, kBackground}},
        {"minus a half", {0xffffffff, 0xffffffff}, -0.5f, {0xffffff, kBackground}},
        {"minus one and a half", {0xffffffff, 0xffffffff}, -1.5f, {kBackground}},
        {"quarter",
         {0xffff0000, 0xff0000ff},
         2.25f,
         {kBackground, kBackground, 0xff0000, 0x4000bf, kBackground}},
    };
    for (const auto& c : cases) {
        // DEFAULT_IMAGE_FLAGS is used so the picture is filtered; the masked flag would not blend
        // between texels.
        const Image image =
            CreateImage(static_cast<int>(c.texels.size()), 1, 1, DEFAULT_IMAGE_FLAGS);
        TPixmap p = LockImage(image);
        for (size_t i = 0; i < c.texels.size(); ++i)
            WritePixel(p, static_cast<int>(i), 0, c.texels[i]);
        UnlockImage(image);
        DrawFrame([&] { DrawImage(image, c.x, 10); });
        for (size_t x = 0; x < c.want.size(); ++x)
            EXPECT_LE(Distance(hl::Pixel(static_cast<int>(x), 10), c.want[x]), 1)
                << c.name << " column " << x << std::hex << ": got "
                << hl::Pixel(static_cast<int>(x), 10) << " want " << c.want[x];
        // The one-row picture must touch row 10 only.
        EXPECT_EQ(hl::Pixel(0, 9), kBackground) << c.name;
        EXPECT_EQ(hl::Pixel(0, 11), kBackground) << c.name;
    }
}

// Checked exactly, not with a tolerance. "half alpha": 200*0.5 + 100*0.5 = 150 (0x96), 100*0.5 +
// 50*0.5 = 75 (0x4b), 255*0.5 = 127.5 rounds to 128 (0x80). "additive half": 0x10 + 200*0.5 = 116
// (0x74).
TEST(DrawImage, BlendsRoundToTheNearestUnit) {
    const struct {
        const char* name;
        uint32_t under, texel;
        double alpha;
        int blend;
        uint32_t want;
    } cases[] = {
        {"half alpha", 0x643200, 0xffc864ff, 0.5, ALPHABLEND, 0x964b80},
        {"texel alpha", 0x643200, 0x80c864ff, 1, ALPHABLEND, 0x964b80},
        {"additive half", 0x101010, 0xff6432c8, 0.5, LIGHTBLEND, 0x422974},
    };
    for (const auto& c : cases) {
        // The opaque under image is drawn first with default alpha and blend, so it sets the
        // destination colour that the second image blends onto.
        const Image under = Filled(4, 4, 0xff000000u | c.under);
        const Image over = Filled(4, 4, c.texel);
        DrawFrame([&] {
            DrawImage(under, 8, 8);
            SetAlpha(c.alpha);
            SetBlend(c.blend);
            DrawImage(over, 8, 8);
        });
        EXPECT_EQ(hl::Pixel(9, 9), c.want) << c.name << std::hex << ": got " << hl::Pixel(9, 9);
    }
}

// Green rises by 32 per ramp row, so a quarter-pixel shift changes it by about 8; the limit of 9
// allows rounding. After four steps the origin is one whole pixel down.
TEST(TileImage, TheLayerGlidesByFractionsOfAPixel) {
    // A vertical ramp tiled at origins a quarter pixel apart: every step changes the frame,
    // by no more than a quarter of the ramp's step between rows.
    const Image image = CreateImage(4, 8, 1, DEFAULT_IMAGE_FLAGS);
    TPixmap p = LockImage(image);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            WritePixel(p, x, y, 0xff000000u | static_cast<uint32_t>(y * 32) << 8);
    UnlockImage(image);
    uint32_t previous = 0;
    for (int step = 0; step <= 4; ++step) {
        DrawFrame([&] { TileImage(image, 0, 0.25f * static_cast<float>(step)); });
        const uint32_t now = hl::Pixel(1, 4);
        if (step > 0) {
            EXPECT_NE(now, previous) << "step " << step;
            EXPECT_LE(Distance(now, previous), 9) << "step " << step;
        }
        previous = now;
    }
    EXPECT_EQ(previous, 0x006000u);  // a whole pixel down: row 3 of the ramp at row 4
}

// The PNG has no alpha channel and is loaded masked: its pure black pixel is left undrawn and the
// background shows, while the yellow pixel is drawn.
TEST(DrawImage, BlackOfAPictureWithoutAlphaIsNotDrawn) {
    test::TempDir dir;
    test::RawPng p;
    p.width = 2;
    p.colorType = 2;  // RGB, no alpha
    p.samples = {0, 0, 0, 255, 255, 0};
    test::WriteBytes(dir.File("p.png"), test::EncodeRawPng(p));
    const Image image = LoadImage(dir.File("p.png"), MASKEDIMAGE);
    ASSERT_TRUE(image);
    DrawFrame([&] { DrawImage(image, 30, 30); });
    EXPECT_EQ(hl::Pixel(30, 30), kBackground);
    EXPECT_EQ(hl::Pixel(31, 30), 0xffff00u);
}

// A 5 x 3 picture whose every pixel has its own colour.
uint32_t TileTexel(int x, int y) {
    // Red x*40+20 reaches at most 180 and green y*70+20 at most 160, so both channels fit a byte
    // and all 15 texels differ.
    return 0xff000000u | static_cast<uint32_t>(x * 40 + 20) << 16 |
           static_cast<uint32_t>(y * 70 + 20) << 8 | 0x99;
}

TEST(TileImage, CoversTheFrameOnTheGridThroughTheHandle) {
    const Image image = CreateImage(5, 3, 1, MASKEDIMAGE);
    TPixmap pm = LockImage(image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            WritePixel(pm, x, y, TileTexel(x, y));
    UnlockImage(image);
    SetImageHandle(image, 1, 2);
    // The origins include negative ones and ones far off the frame, so the grid must still be
    // found by wrapping.
    const struct { int x, y; } origins[] = {{7, 4}, {0, 0}, {-13, -8}, {200, 1001}};
    for (const auto& o : origins) {
        DrawFrame([&] {
            SetScale(3, 2);  // tiles are never scaled
            TileImage(image, static_cast<float>(o.x), static_cast<float>(o.y));
        });
        // Grid through (x - handle x, y - handle y).
        const int gx = o.x - 1, gy = o.y - 2;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // The double modulo keeps the index non-negative for pixels left of or above the
                // grid. Example origin (-13,-8): gx -14 and gy -10, so pixel (0,0) shows texel
                // ((14 % 5), (10 % 3)) = (4,1).
                const int tx = ((x - gx) % 5 + 5) % 5, ty = ((y - gy) % 3 + 3) % 3;
                ASSERT_EQ(hl::Pixel(x, y), TileTexel(tx, ty) & 0xffffff)
                    << "origin " << o.x << "," << o.y << " pixel " << x << "," << y;
            }
    }
}

// White tinted to green at half alpha, added onto 0x000040: green 255*0.5 ≈ 0x80 and blue stays
// 0x40. Only every 7th row and 5th column are sampled.
TEST(TileImage, ColourAlphaAndBlendApply) {
    const Image image = Filled(3, 3, 0xffffffff);
    DrawFrame([&] {
        SetColor(0, 255, 0);
        SetAlpha(0.5);
        SetBlend(LIGHTBLEND);
        TileImage(image);
    });
    for (int y = 0; y < kSize; y += 7)
        for (int x = 0; x < kSize; x += 5)
            ASSERT_LE(Distance(hl::Pixel(x, y), 0x008040), 2) << x << "," << y;
}

// Red 0x30 added once onto 0x000040 gives 0x300040. A doubled row or column would give 0x600040,
// and a gap would leave 0x000040, so both fail at any of these fractional origins.
TEST(TileImage, TilesAtAFractionOfAPixelMeetWithoutOverlap) {
    // Additive tiles that overlapped by a row or column would show it as doubled light.
    const Image image = Filled(7, 5, 0xff300000, DEFAULT_IMAGE_FLAGS);
    for (const float origin : {-10.6f, -0.5f, 0.25f, 3.75f, 1000.4f}) {
        DrawFrame([&] {
            SetBlend(LIGHTBLEND);
            TileImage(image, origin, origin);
        });
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ASSERT_LE(Distance(hl::Pixel(x, y), 0x300040), 2)
                    << "origin " << origin << " pixel " << x << "," << y;
    }
}

// Scaled 16 times, the 2-texel row is 32 pixels wide. A pixel with both red and blue above 0x30 is
// a blend: the filtered picture must show several such pixels, and the masked one none.
TEST(DrawImage, FilteredPicturesAreSmoothedWhenScaled) {
    for (const int flags : {DEFAULT_IMAGE_FLAGS, MASKEDIMAGE}) {
        const Image image = CreateImage(2, 1, 1, flags);
        TPixmap p = LockImage(image);
        WritePixel(p, 0, 0, 0xffff0000);
        WritePixel(p, 1, 0, 0xff0000ff);
        UnlockImage(image);
        DrawFrame([&] {
            SetScale(16, 16);
            DrawImage(image, 0, 0);
        });
        int mixed = 0;
        for (int x = 0; x < 32; ++x) {
            const uint32_t c = hl::Pixel(x, 8);
            if ((c >> 16) > 0x30 && (c & 255) > 0x30) ++mixed;
        }
        if (flags == MASKEDIMAGE)
            EXPECT_EQ(mixed, 0);
        else
            EXPECT_GT(mixed, 2);
    }
}

TEST(DrawImage, UnlockRenewsTheTextureAndNewDisplaysGetTheirOwn) {
    const Image image = Filled(4, 4, 0xffff0000);
    uint32_t first = 0;
    hl::Options options;
    // Frame 0 is read in the callback because the second Graphics call and its frame replace it
    // before Run returns.
    options.onFlip = [&](int frame) {
        if (frame == 0) first = hl::Pixel(1, 1);
        return true;
    };
    // Frame 0 draws red, then the image's pixel (1,1) is changed to green. After the display is
    // reopened, the redraw must show that change and still show red elsewhere.
    hl::Run(
        [&] {
            Graphics(kSize, kSize);
            DrawImage(image, 0, 0);
            Flip(0);
            TPixmap p = LockImage(image);
            WritePixel(p, 1, 1, 0xff00ff00);
            UnlockImage(image);
            // A display opened again makes a new renderer: the old texture must not be used.
            Graphics(32, 32);
            DrawImage(image, 0, 0);
            Flip(0);
        },
        options);
    EXPECT_EQ(first, 0xff0000u);
    EXPECT_EQ(hl::Pixel(1, 1), 0x00ff00u);
    EXPECT_EQ(hl::Pixel(0, 0), 0xff0000u);
    // The image outlives those displays and is drawn again in a later run.
    DrawFrame([&] { DrawImage(image, 2, 2); });
    EXPECT_EQ(hl::Pixel(3, 3), 0x00ff00u);
}

// Each call here must draw nothing: a null image, frame 1 or -1 of a one-frame image, frame 2 of a
// two-frame image, tile frame 3, and a zero scale. Calls before any display is open must not crash
// either.
TEST(DrawImage, NothingIsDrawnForBadArgumentsOrWithoutADisplay) {
    const Image image = Filled(4, 4, 0xffffffff);
    const Image strip = CreateImage(4, 4, 2);
    DrawImage(image, 0, 0);  // no display open
    TileImage(image);
    DrawFrame([&] {
        DrawImage(nullptr, 0, 0);
        DrawImage(image, 10, 10, 1);
        DrawImage(image, 10, 10, -1);
        DrawImage(strip, 10, 10, 2);
        TileImage(nullptr);
        TileImage(image, 0, 0, 3);
        SetScale(0, 0);
        DrawImage(image, 10, 10);
    });
    EXPECT_EQ(InkedBox(), Box{});
    // With rasterising off, drawing images must still let the run end normally with status 0.
    hl::Options skip;
    skip.draw = false;
    const hl::Result r = hl::Run(
        [&] {
            Graphics(kSize, kSize);
            DrawImage(image, 0, 0);
            TileImage(image);
            Flip(0);
        },
        skip);
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace fw
