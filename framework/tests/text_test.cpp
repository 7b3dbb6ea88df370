// The built-in font: metrics, and glyph pixels placed from the glyph table.
#include <gtest/gtest.h>

#include "core_test_util.h"
#include "font_glyphs.h"
#include "fw/draw.h"
#include "fw/headless.h"
#include "fw/text.h"

namespace {

namespace hl = fw::headless;
using fw::detail::kFontCellHeight;
using fw::detail::kFontCellWidth;
using fw::detail::kFontGlyphs;

fw::String WithUnits(const std::u16string& units) {
    return fw::String(units);
}

// A background that differs from pixel to pixel, so "left alone" can be checked exactly.
uint32_t BackgroundAt(int x, int y) {
    // The blue channel is always 0x40, but the text colour has blue 0x65, so a glyph pixel can
    // never equal the background. For example, (2,1) gives 0x060B40.
    return (static_cast<uint32_t>(x * 3 % 256) << 16) | (static_cast<uint32_t>(y * 11 % 256) << 8) |
           0x40u;
}

void DrawBackground(int w, int h) {
    // Each pixel is painted with its own 1x1 rectangle, so every background pixel is exactly
    // known.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = BackgroundAt(x, y);
            fw::SetColor(static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF),
                         static_cast<int>(c & 0xFF));
            fw::DrawRect(static_cast<float>(x), static_cast<float>(y), 1, 1);
        }
    }
}

bool GlyphBit(char16_t c, int col, int row) {
    // Glyph rows are one byte each, indexed from kFontFirstChar, and column 0 is the most
    // significant bit. Column 3, for example, tests mask 0x10.
    return (kFontGlyphs[c - fw::detail::kFontFirstChar][row] & (0x80u >> col)) != 0;
}

// Each unit from 32 to 127 advances 8 pixels, including 0x7F. Every other unit adds nothing, and
// the height is 16 even for empty text.
TEST(TextMetrics, EightPerPrintableCharacterAndSixteenHigh) {
    const std::pair<fw::String, int> cases[] = {
        {"", 0},
        {"Return", 48},
        {" ~\x7f", 24},
        {WithUnits(u"a\u00e9b"), 16},
        {WithUnits(u"\u0001\u001f\u0080\u2603"), 0},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(fw::TextWidth(text), width) << text.Bytes();
        EXPECT_EQ(fw::TextHeight(text), 16) << text.Bytes();
    }
}

TEST(DrawText, EveryGlyphPixelInItsCellInTheExactColourAndNothingElseTouched) {
    // All 96 characters with characters that must neither draw nor advance among them.
    std::u16string units;
    for (char16_t c = 32; c <= 127; ++c) {
        units.push_back(c);
        // Units that are not drawn are added after 35, 42 … 126. Because they neither draw nor
        // advance, cell k still holds character 32+k.
        if (c % 7 == 0) units += u"\u00e9\u0009\u2603";
    }
    const int left = 5, top = 3;
    const int w = left + 96 * kFontCellWidth + 6, h = top + kFontCellHeight + 4;
    fw::test::DrawOneFrame(w, h, [&] {
        DrawBackground(w, h);
        fw::SetColor(0x21, 0xC3, 0x65);
        fw::DrawText(fw::String(units), static_cast<float>(left), static_cast<float>(top));
    });
    int glyphPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cell = (x - left) / kFontCellWidth, row = y - top;
            // Integer division truncates toward zero, so x just left of `left` would also give
            // cell 0. The x >= left test is what excludes those pixels.
            const bool inCell = x >= left && cell < 96 && row >= 0 && row < kFontCellHeight;
            const bool set =
                inCell && GlyphBit(static_cast<char16_t>(32 + cell), (x - left) % 8, row);
            glyphPixels += set;
            // ASSERT stops at the first wrong pixel instead of reporting thousands of them.
            ASSERT_EQ(hl::Pixel(x, y), set ? 0x21C365u : BackgroundAt(x, y))
                << "at " << x << "," << y << (set ? " (glyph)" : "");
        }
    }
    // The space stays empty whatever the glyph art, and the rest has ink when art is present.
    for (int row = 0; row < kFontCellHeight; ++row)
        EXPECT_EQ(kFontGlyphs[0][row], 0);
    // The skip comes after the checks, so placement and untouched background are still verified
    // with an empty table.
    if (glyphPixels == 0) GTEST_SKIP() << "the glyph table is still empty";
}

TEST(DrawText, PositionsAreTruncatedToWholePixelsAndAlphaBlends) {
    // Pick a printable character with the most set pixels in its glyph.
    char16_t best = 'A';
    int bestCount = -1;
    for (char16_t c = 33; c < 127; ++c) {
        int count = 0;
        for (int row = 0; row < kFontCellHeight; ++row) {
            for (int col = 0; col < kFontCellWidth; ++col)
                count += GlyphBit(c, col, row);
        }
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    fw::test::DrawOneFrame(40, 40, [&] {
        fw::SetClsColor(0, 0, 255);
        fw::Cls();
        fw::SetColor(255, 0, 0);
        fw::SetAlpha(0.5);
        // The position truncates to (10,20). Red at half alpha over blue gives about 0x800080, and
        // a distance of 2 allows for rounding to 127 or 128.
        fw::DrawText(fw::String(std::u16string(1, best)), 10.75f, 20.25f);
    });
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int col = x - 10, row = y - 20;
            const bool set =
                col >= 0 && col < 8 && row >= 0 && row < 16 && GlyphBit(best, col, row);
            if (set) {
                EXPECT_LE(fw::test::ColourDistance(hl::Pixel(x, y), 0x800080), 2) << x << "," << y;
            } else {
                EXPECT_EQ(hl::Pixel(x, y), 0x0000FFu) << x << "," << y;
            }
        }
    }
    if (bestCount == 0) GTEST_SKIP() << "the glyph table is still empty";
}

TEST(DrawText, ClipsAtTheEdgesAndSurvivesANewRenderer) {
    // The second run repeats the same frame through a fresh DrawOneFrame and must give the same
    // pixels.
    for (int run = 0; run < 2; ++run) {
        fw::test::DrawOneFrame(20, 20, [] {
            fw::SetClsColor(9, 9, 9);
            fw::Cls();
            fw::SetColor(255, 255, 255);
            // 24 cells × 8 = 192 pixels wide, so the text covers all 20 columns. Glyph rows 7 to
            // 15 land on y 0 to 8, hence y < 9 and column (x+13)%8.
            fw::DrawText("WWWWWWWWWWWWWWWWWWWWWWWW", -13, -7);
            // The first M spans x 15 to 22 and is clipped at 19. The second M starts at 23, off
            // the surface.
            fw::DrawText("MMMM", 15, 12);
            // This text is entirely off-surface and must leave every pixel alone.
            fw::DrawText("far away", 1e9f, -1e9f);
        });
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                uint32_t p = hl::Pixel(x, y);
                bool fromW = y < 9 && GlyphBit('W', (x + 13) % 8, y + 7);
                bool fromM = x >= 15 && y >= 12 && GlyphBit('M', (x - 15) % 8, y - 12);
                ASSERT_EQ(p, (fromW || fromM) ? 0xFFFFFFu : 0x090909u) << x << "," << y;
            }
        }
    }
}

}  // namespace
