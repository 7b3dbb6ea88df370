// Pixel-exact overlap: fixed cases with known answers, and random ones against the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "fw/draw.h"
#include "fw/image.h"

namespace fw {
namespace {

// An image from rows of text: '#' alpha 255, '+' alpha 128, '-' alpha 127, '.' alpha 0.
Image Art(const std::vector<std::string>& rows, float hx = 0, float hy = 0) {
    const Image image =
        CreateImage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    TPixmap p = LockImage(image);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const uint32_t a = c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 127 : 0;
            WritePixel(p, static_cast<int>(x), static_cast<int>(y), a << 24 | 0x00ffffff);
        }
    UnlockImage(image);
    SetImageHandle(image, hx, hy);
    return image;
}

Image Solid(int w, int h, float hx = 0, float hy = 0) {
    return Art(
        std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '#')),
        hx, hy);
}

// Puts the scale back to 1 after each test.
class CollideTest : public ::testing::Test {
  protected:
    void TearDown() override { SetScale(1, 1); }
};

TEST_F(CollideTest, KnownCases) {
    const Image dot = Solid(1, 1);
    const Image square = Solid(4, 4);
    const Image pair = Solid(2, 2);
    const Image uneven = Solid(5, 1, 2.3f, 0);
    const Image hollowLeft = Art({".#"});
    // Handle 0.5 at x 0: screen pixels 0 and 1 show source columns 1 and 2; column 0 is cut off.
    const Image cutLeft = Art({"###", "#.."}, 0.5f, 0);
    const Image besideCut = Art({"#..", "..#"});  // at x -1: solid under the cut-off pixel
    const Image ring = Art({"####", "#..#", "#..#", "####"});
    const Image alpha128 = Art({"+"});
    const Image alpha127 = Art({"-"});
    const Image centred = Solid(5, 5, 2.5f, 2.5f);  // covers x - 2.5 .. x + 2.5, edges truncated
    const Image wide = Art({std::string(63, '.') + "##" + std::string(70, '.')});  // bits 63, 64
    // Five rows, so a four-row test reads three past the last; the second strip's first row is
    // solid, and so is the partner's pixel three rows below.
    std::vector<std::string> fiveRows(5, std::string(65, '.'));
    for (std::string& row : fiveRows)
        row[0] = '#';
    fiveRows[0][64] = '#';
    const Image shortTwoStrips = Art(fiveRows);
    const Image tallBeside = Art({".#", "..", "..", "..", "..", "..", "..", "#."});
    // The play field: screen x -200 .. 799 and y -400 .. 599.
    const Image field = Solid(1000, 1000, 200, 400);
    const struct {
        const char* name;
        const Image& a;
        int ax, ay;
        const Image& b;
        int bx, by;
        double scale;
        bool hit;
    } cases[] = {
        {"same pixel", dot, 3, 3, dot, 3, 3, 1, true},
        {"neighbours", dot, 3, 3, dot, 4, 3, 1, false},
        {"right edge is outside", square, 0, 0, dot, 4, 0, 1, false},
        {"last column inside", square, 0, 0, dot, 3, 3, 1, true},
        {"bottom edge is outside", square, 0, 0, dot, 0, 4, 1, false},
        {"left edge inside", square, 10, 10, dot, 10, 13, 1, true},
        {"left of it", square, 10, 10, dot, 9, 13, 1, false},
        {"alpha 128 is solid", alpha128, 0, 0, dot, 0, 0, 1, true},
        {"alpha 127 is not", alpha127, 0, 0, dot, 0, 0, 1, false},
        {"two alpha-128 pixels", alpha128, 5, 5, alpha128, 5, 5, 1, true},
        {"ring hole", ring, 0, 0, pair, 1, 1, 1, false},
        {"ring edge", ring, 0, 0, pair, 2, 2, 1, true},
        {"partial overlap", square, 0, 0, square, 3, -3, 1, true},
        {"negative positions", square, -7, -7, dot, -4, -4, 1, true},
        {"negative, just outside", square, -7, -7, dot, -3, -4, 1, false},
        // Handle 2.5 at x 0: left edge -2.5 truncates to -2, right 2.5 to 2.
        {"half handle, left column", centred, 0, 0, dot, -2, 0, 1, true},
        {"half handle, beyond left", centred, 0, 0, dot, -3, 0, 1, false},
        {"half handle, right column", centred, 0, 0, dot, 1, 0, 1, true},
        {"half handle, right edge", centred, 0, 0, dot, 2, 0, 1, false},
        // At x 10: left edge 7.5 truncates to 7, right 12.5 to 12.
        {"half handle, positive, left column", centred, 10, 10, dot, 7, 10, 1, true},
        {"half handle, positive, beyond left", centred, 10, 10, dot, 6, 10, 1, false},
        {"half handle, positive, right column", centred, 10, 10, dot, 11, 11, 1, true},
        {"half handle, positive, right edge", centred, 10, 10, dot, 12, 11, 1, false},
        // Handle 2.3 at x 10: edges 7.7 and 12.7 truncate to 7 and 12, and pixel 7's centre
        // falls before the frame's first column.
        {"uneven handle, before the first column", uneven, 10, 0, dot, 7, 0, 1, false},
        {"uneven handle, first column", uneven, 10, 0, dot, 8, 0, 1, true},
        {"uneven handle, last covered column", uneven, 10, 0, dot, 11, 0, 1, true},
        {"uneven handle, right edge", uneven, 10, 0, dot, 12, 0, 1, false},
        {"uneven handle, right edge, wider partner", uneven, 10, 0, hollowLeft, 11, 0, 1, false},
        {"cut-off pixel under a partner that reaches past it", cutLeft, 0, 0, besideCut, -1, 0, 1,
         false},
        {"across a mask word", wide, 0, 0, dot, 64, 0, 1, true},
        {"word boundary, left", wide, -1, 0, dot, 62, 0, 1, true},
        {"word boundary, miss", wide, 0, 0, dot, 62, 0, 1, false},
        {"rows past a short window", shortTwoStrips, 0, 0, tallBeside, 0, 0, 1, false},
        {"field, left edge", field, 0, 0, dot, -200, 0, 1, true},
        {"field, left of it", field, 0, 0, dot, -201, 0, 1, false},
        {"field, right edge", field, 0, 0, dot, 799, 599, 1, true},
        {"field, right of it", field, 0, 0, dot, 800, 0, 1, false},
        {"field, above", field, 0, 0, dot, 0, -401, 1, false},
        {"field, below", field, 0, 0, dot, 0, 600, 1, false},
        {"scale 2 doubles the square", square, 0, 0, dot, 7, 7, 2, true},
        {"scale 2, outside", square, 0, 0, dot, 8, 0, 2, false},
        {"scale 2 scales the handle", centred, 10, 10, dot, 5, 10, 2, true},
        {"scale 2, beyond the handle", centred, 10, 10, dot, 3, 10, 2, false},
        {"scale 2, ring hole", ring, 0, 0, dot, 3, 3, 2, false},
        {"scale 2, ring", ring, 0, 0, dot, 1, 3, 2, true},
        {"scale 0.5 halves", square, 0, 0, pair, 1, 1, 0.5, true},
        {"scale 0.5, outside", square, 0, 0, pair, 2, 0, 0.5, false},
        {"scale 0.5, a dot covers nothing", square, 0, 0, dot, 1, 1, 0.5, false},
    };
    for (const auto& c : cases) {
        SetScale(c.scale, c.scale);
        EXPECT_EQ(ImagesCollide(c.a, c.ax, c.ay, 0, c.b, c.bx, c.by, 0), c.hit) << c.name;
        EXPECT_EQ(ImagesCollide(c.b, c.bx, c.by, 0, c.a, c.ax, c.ay, 0), c.hit)
            << c.name << " (swapped)";
        EXPECT_EQ(ImagesCollideReference(c.a, c.ax, c.ay, 0, c.b, c.bx, c.by, 0), c.hit)
            << c.name << " (reference)";
    }
}

TEST_F(CollideTest, NullImagesAndBadFramesNeverCollide) {
    const Image a = Solid(3, 3);
    const Image strip = CreateImage(3, 3, 2);
    for (const auto& check : {ImagesCollide, ImagesCollideReference}) {
        EXPECT_TRUE(check(a, 0, 0, 0, a, 0, 0, 0));
        EXPECT_FALSE(check(nullptr, 0, 0, 0, a, 0, 0, 0));
        EXPECT_FALSE(check(a, 0, 0, 0, nullptr, 0, 0, 0));
        EXPECT_FALSE(check(a, 0, 0, 1, a, 0, 0, 0));
        EXPECT_FALSE(check(a, 0, 0, 0, a, 0, 0, -1));
        EXPECT_FALSE(check(strip, 0, 0, 2, a, 0, 0, 0));
    }
}

TEST_F(CollideTest, FramesOfAStripAreTestedSeparately) {
    const Image strip = CreateImage(2, 1, 2);
    TPixmap p = LockImage(strip, 1);
    WritePixel(p, 1, 0, 0xffffffff);
    UnlockImage(strip, 1);
    const Image dot = Solid(1, 1);
    EXPECT_FALSE(ImagesCollide(strip, 0, 0, 0, dot, 1, 0, 0));
    EXPECT_TRUE(ImagesCollide(strip, 0, 0, 1, dot, 1, 0, 0));
}

// At huge scales the per-pixel reference would take forever; these answers are known.
TEST_F(CollideTest, HugeScalesStayQuick) {
    const Image dot = Solid(1, 1);
    const Image ring = Art({"####", "#..#", "#..#", "####"});
    SetScale(1e6, 1e6);
    EXPECT_TRUE(ImagesCollide(dot, 0, 0, 0, dot, 5, 0, 0));
    EXPECT_FALSE(ImagesCollide(dot, 0, 0, 0, dot, 1000000, 0, 0));
    EXPECT_FALSE(ImagesCollide(ring, 0, 0, 0, dot, 1500000, 1500000, 0));  // inside the hole
    EXPECT_TRUE(ImagesCollide(ring, 0, 0, 0, dot, 1500000, 500000, 0));
    SetScale(-1e6, 3e5);
    EXPECT_TRUE(ImagesCollide(ring, 0, 0, 0, dot, -3500000, 0, 0));
    EXPECT_FALSE(ImagesCollide(ring, 0, 0, 0, dot, -1000000, 500000, 0));  // the hole
}

TEST_F(CollideTest, FarAwayPositionsDoNotOverflow) {
    const Image a = Solid(3, 3);
    const Image wild = Solid(3, 3, 1e30f, 0);
    const Image lost = Solid(3, 3, std::nanf(""), 0);
    for (const double scale : {1.0, 2.0}) {
        SetScale(scale, scale);
        for (const auto& check : {ImagesCollide, ImagesCollideReference}) {
            EXPECT_FALSE(check(wild, 0, 0, 0, wild, 0, 0, 0)) << scale;
            EXPECT_FALSE(check(lost, 0, 0, 0, lost, 0, 0, 0)) << scale;
            EXPECT_FALSE(check(wild, 0, 0, 0, a, 0, 0, 0)) << scale;
        }
    }
    SetScale(1, 1);
    EXPECT_FALSE(ImagesCollide(a, INT32_MAX, INT32_MAX, 0, a, INT32_MIN, INT32_MIN, 0));
    EXPECT_TRUE(ImagesCollide(a, INT32_MAX - 1, 0, 0, a, INT32_MAX - 2, 0, 0));
    EXPECT_TRUE(ImagesCollideReference(a, INT32_MAX - 1, 0, 0, a, INT32_MAX - 2, 0, 0));
}

// Handles near the integer path's limits, placed at the ends of the int range: the reach test
// works on differences of reaches and positions, which must neither wrap nor lose a hit.
TEST_F(CollideTest, ExtremeHandlesAndPositionsAgreeWithTheReference) {
    const float handles[] = {0, 0.5f, -0.5f, 1.0e8f, -1.0e8f, 9.9e8f, -9.9e8f, 2.0e9f};
    const int positions[] = {INT32_MIN, INT32_MIN + 3, -1, 0, 2, INT32_MAX - 2, INT32_MAX};
    const Image blank = CreateImage(2, 2);
    for (const float ha : handles)
        for (const float hb : handles) {
            const Image a = Solid(3, 2, ha, -ha);
            const Image b = Solid(2, 3, hb, 0);
            for (const int pa : positions)
                for (const int pb : positions) {
                    EXPECT_EQ(ImagesCollide(a, pa, pb, 0, b, pb, pa, 0),
                              ImagesCollideReference(a, pa, pb, 0, b, pb, pa, 0))
                        << ha << " " << hb << " at " << pa << ", " << pb;
                    EXPECT_FALSE(ImagesCollide(a, pa, pb, 0, blank, pb, pa, 0));
                }
        }
}

// The mask test keeps a view of each image made for its handle and pixels; moving the handle
// or changing the pixels between tests must be seen at once.
TEST_F(CollideTest, FollowsHandleAndPixelChangesBetweenTests) {
    const Image dot = Solid(1, 1);
    const Image bar = Art({"..##.."}, 0, 0);  // solid columns 2 and 3
    const struct {
        const char* name;
        float handleX;
        int paintX;  // a column made solid first, or -1
        int dotX;
        bool hit;
    } steps[] = {
        {"as made", 0, -1, 2, true},
        {"handle moved right", 2, -1, 2, false},
        {"handle moved right, new place", 2, -1, 0, true},
        {"half handle", 2.5f, -1, -1, true},
        {"back to 0", 0, -1, -1, false},
        {"painted column 5", 0, 5, 5, true},
        {"painted column 0", 0, 0, 0, true},
        {"half handle with the edge column solid", 0.5f, -1, -1, false},
        {"just below half", 0.25f, -1, 0, true},
    };
    for (const auto& step : steps) {
        if (step.paintX >= 0) {
            TPixmap p = LockImage(bar);
            WritePixel(p, step.paintX, 0, 0xffffffff);
            UnlockImage(bar);
        }
        SetImageHandle(bar, step.handleX, 0);
        EXPECT_EQ(ImagesCollide(bar, 0, 0, 0, dot, step.dotX, 0, 0), step.hit) << step.name;
        EXPECT_EQ(ImagesCollideReference(bar, 0, 0, 0, dot, step.dotX, 0, 0), step.hit)
            << step.name << " (reference)";
    }
}

// Random frames with random solid pixels, handles and positions, at scales 1 and 2 (and a few
// uneven ones): the mask test must agree with the per-pixel reference on every case.
TEST_F(CollideTest, AgreesWithTheReferenceOnRandomCases) {
    std::mt19937 rng(20261216);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const auto randomImage = [&]() {
        // Up to three strips across and enough rows for several eight-row tests.
        const int w = uniform(1, 140), h = uniform(1, 40), frames = uniform(1, 3);
        const Image image = CreateImage(w, h, frames);
        const int density = uniform(1, 100);
        for (int f = 0; f < frames; ++f) {
            TPixmap p = LockImage(image, f);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (uniform(1, 100) <= density)
                        WritePixel(p, x, y, static_cast<uint32_t>(uniform(100, 255)) << 24);
            UnlockImage(image, f);
        }
        switch (uniform(0, 3)) {
            case 0:
                SetImageHandle(image, 0, 0);
                break;
            case 1:
                MidHandleImage(image);
                break;
            case 2:
                SetImageHandle(image, static_cast<float>(uniform(-20, 150)),
                               static_cast<float>(uniform(-5, 45)));
                break;
            default:
                SetImageHandle(image, static_cast<float>(uniform(-400, 1600)) / 10.0f,
                               static_cast<float>(uniform(-50, 450)) / 10.0f);
        }
        return image;
    };
    const double scales[] = {1, 1, 1, 2, 2, 0.5, 1.5, -1};
    int hits = 0, total = 0;
    for (int i = 0; i < 4000; ++i) {
        const Image a = randomImage(), b = randomImage();
        const double scale = scales[uniform(0, 7)];
        SetScale(scale, i % 7 == 0 ? 2.0 : scale);
        const int fa = uniform(0, a->Frames() - 1), fb = uniform(0, b->Frames() - 1);
        const int ax = uniform(-100, 100), ay = uniform(-10, 10);
        const int bx = ax + uniform(-80, 80), by = ay + uniform(-30, 30);
        const bool want = ImagesCollideReference(a, ax, ay, fa, b, bx, by, fb);
        ASSERT_EQ(ImagesCollide(a, ax, ay, fa, b, bx, by, fb), want)
            << "case " << i << ": " << a->width << "x" << a->height << " handle " << a->HandleX()
            << "," << a->HandleY() << " at " << ax << "," << ay << " against " << b->width << "x"
            << b->height << " handle " << b->HandleX() << "," << b->HandleY() << " at " << bx << ","
            << by << " scale " << scale;
        hits += want;
        ++total;
    }
    // Both answers must be well represented for the comparison to mean anything.
    EXPECT_GT(hits, total / 5);
    EXPECT_LT(hits, total * 4 / 5);
}

}  // namespace
}  // namespace fw
