// Test helpers: copies of presented headless frames, reference drawings and pixel searches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace adventure::test {

constexpr uint32_t kGrey = 0xC8C8C8;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xC80000;
constexpr uint32_t kGreen = 0x00C800;
constexpr uint32_t kBlue = 0x0000C8;
constexpr uint32_t kMagenta = 0xC800C8;
constexpr uint32_t kCyan = 0x00C8C8;

// A copy of one presented frame, 0xRRGGBB per pixel.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // The pixel at (x, y); 0xFFFFFFFF outside the frame.
    uint32_t At(int x, int y) const;
    // Pixels of this colour in the columns [x0, x1) and rows [y0, y1).
    int Count(uint32_t rgb, int x0, int y0, int x1, int y1) const;
    // First and last row holding this colour in the columns [x0, x1); -1, -1 when none.
    std::pair<int, int> RowsOf(uint32_t rgb, int x0, int x1) const;
    // Where this frame and the other differ inside [x0, x1) x [y0, y1), as "(x,y)" text; empty
    // when they agree.
    std::string Differences(const Capture& other, int x0, int y0, int x1, int y1) const;
};

// Copies the frame the headless backend presented last.
Capture CaptureFrame();

// Runs one headless frame: a 500 x 200 window cleared to the game's grey, black current, then
// draw(), then Flip. Gives the presented frame.
Capture DrawScene(const std::function<void()>& draw);

// A line of text in a colour, for reference drawings.
struct TextAt {
    std::string text;
    int x;
    int y;
    uint32_t rgb;
};
// A reference frame holding only these texts on the grey background.
Capture DrawTexts(const std::vector<TextAt>& texts);

}  // namespace adventure::test
