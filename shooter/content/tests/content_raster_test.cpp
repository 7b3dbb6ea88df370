// The raster toolkit's rules: compositing in premultiplied light, reduction, tiling noise and
// the alphabet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lettering.h"
#include "noise.h"
#include "raster.h"

namespace {

using content::Canvas;
using content::Color;

uint32_t Argb(const Canvas& c, int x, int y) {
    return c.ToArgb()[static_cast<size_t>(y * c.Width() + x)];
}

TEST(RasterTest, CompositingKeepsStraightColoursWithoutDarkFringes) {
    struct Case {
        const char* what;
        Color first;
        float firstK;
        Color second;
        float secondK;
        bool add;
        uint32_t expected;
    };
    const Case cases[] = {
        // Half-covered red on nothing stays pure red, half transparent.
        {"half red over clear", {1, 0, 0, 1}, 0.5f, {0, 0, 0, 0}, 0, false, 0x80FF0000u},
        // Source-over of half green onto opaque blue mixes the colours.
        {"half green over blue", {0, 0, 1, 1}, 1, {0, 1, 0, 1}, 0.5f, false, 0xFF008080u},
        // Added light brightens and never overflows.
        {"light added to grey", {0.5f, 0.5f, 0.5f, 1}, 1, {1, 1, 0, 1}, 0.8f, true, 0xFFFFFF80u},
        // Nothing at all stays fully transparent black.
        {"nothing", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, 0, false, 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(1, 1);
        canvas.Over(0, 0, c.first, c.firstK);
        if (c.add) {
            canvas.Add(0, 0, c.second, c.secondK);
        } else {
            canvas.Over(0, 0, c.second, c.secondK);
        }
        EXPECT_EQ(Argb(canvas, 0, 0), c.expected);
    }
}

TEST(RasterTest, DownsamplingAveragesLightNotColours) {
    // A white pixel and three clear ones make one quarter-covered white pixel, not grey.
    Canvas fine(2, 2);
    fine.Set(0, 0, {1, 1, 1, 1});
    const Canvas coarse = fine.Downsample(2);
    ASSERT_EQ(coarse.Width(), 1);
    EXPECT_EQ(Argb(coarse, 0, 0), 0x40FFFFFFu);
}

TEST(RasterTest, EdgesAreAntiAliasedAcrossAboutOnePixel) {
    // A circle's edge pixel is partly covered; inside is full and outside is empty.
    Canvas c(40, 1);
    content::Fill(c, content::Circle({0, 0.5f}, 19.5f), content::Solid({1, 1, 1, 1}));
    EXPECT_EQ(Argb(c, 10, 0) >> 24, 255u);
    EXPECT_EQ(Argb(c, 19, 0) >> 24, 128u);  // centre at 19.5: on the outline
    EXPECT_EQ(Argb(c, 21, 0) >> 24, 0u);
}

TEST(RasterTest, NoiseRepeatsOverItsPeriodAtEveryOctave) {
    const content::Noise noise(7, 4);
    for (float x : {0.1f, 1.7f, 3.9f}) {
        for (float y : {0.3f, 2.2f}) {
            EXPECT_NEAR(noise.Fractal(x, y, 5), noise.Fractal(x + 4, y, 5), 1e-5f);
            EXPECT_NEAR(noise.Fractal(x, y, 5), noise.Fractal(x, y - 4, 5), 1e-5f);
        }
    }
    // Not a constant: the layers vary.
    EXPECT_GT(std::fabs(noise.Fractal(0.5f, 0.5f, 5) - noise.Fractal(2.5f, 1.5f, 5)), 1e-3f);
}

TEST(RasterTest, TheAlphabetCoversLettersDigitsAndPunctuationInUse) {
    const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:-+='!?/()<> abc";
    testing::internal::CaptureStderr();
    Canvas c(2000, 30);
    content::TextStyle style;
    content::DrawText(c, all, {2, 2}, style);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A character outside it is reported, naming the text.
    testing::internal::CaptureStderr();
    content::DrawText(c, "50%", {2, 2}, style);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("50%"), std::string::npos);
    // Every letter is wider than a blank stroke's width and the line fits its measure.
    EXPECT_GT(content::TextWidth("W", style), content::TextWidth("I", style));
    const content::Shape shape = content::TextShape(all, {2, 2}, style);
    EXPECT_LE(shape.bounds.x1, 2 + content::TextWidth(all, style) + 0.01f);
}

}  // namespace
