/*
 * Test helpers that copy a presented headless frame pixel by pixel and then compare or search it.
 * DrawScene runs a single frame through fw::headless::Run, using an onFlip hook that copies the
 * frame at its Flip. DrawTexts builds reference frames by drawing texts in given colours on the
 * game's grey through the same DrawText routine. A test can therefore compare the game's pixels
 * exactly against a reference.
 */
#include "capture.h"

#include <gtest/gtest.h>

#include "fw/display.h"
#include "fw/draw.h"
#include "fw/headless.h"
#include "fw/program.h"
#include "fw/text.h"

namespace adventure::test {

namespace {
constexpr int kWidth = 500;
constexpr int kHeight = 200;
constexpr int kGreyLevel = 200;
}  // namespace

uint32_t Capture::At(int x, int y) const {
    // Reads outside the frame give a value that no 0xRRGGBB pixel can hold. Such reads never match
    // a colour and always agree between two captures.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y * width + x)];
}

int Capture::Count(uint32_t rgb, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += At(x, y) == rgb ? 1 : 0;
    }
    return n;
}

std::pair<int, int> Capture::RowsOf(uint32_t rgb, int x0, int x1) const {
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        if (Count(rgb, x0, y, x1, y + 1) == 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

std::string Capture::Differences(const Capture& other, int x0, int y0, int x1, int y1) const {
    std::string out;
    int shown = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (At(x, y) == other.At(x, y)) continue;
            // Only the first ten differing pixels are listed, but the count keeps running. With 12
            // differences the text lists ten positions and then "... 12 pixels in all".
            if (shown++ < 10) {
                out += '(';
                out += std::to_string(x);
                out += ',';
                out += std::to_string(y);
                out += ") ";
            }
        }
    }
    if (shown > 10) {
        out += "... ";
        out += std::to_string(shown);
        out += " pixels in all";
    }
    return out;
}

Capture CaptureFrame() {
    Capture c;
    c.width = fw::headless::FrameWidth();
    c.height = fw::headless::FrameHeight();
    c.pixels.reserve(static_cast<size_t>(c.width * c.height));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            c.pixels.push_back(fw::headless::Pixel(x, y));
    }
    return c;
}

Capture DrawScene(const std::function<void()>& draw) {
    Capture frame;
    fw::headless::Options options;
    options.onFlip = [&frame](int) {
        frame = CaptureFrame();
        return false;
    };
    const fw::headless::Result result = fw::headless::Run(
        [&draw] {
            if (!fw::Graphics(kWidth, kHeight, 0, 60, 0)) fw::RuntimeError("no headless frame");
            fw::SetClsColor(kGreyLevel, kGreyLevel, kGreyLevel);
            fw::SetColor(0, 0, 0);
            fw::Cls();
            draw();
            fw::Flip(0);
        },
        options);
    EXPECT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(result.framesPresented, 1);
    return frame;
}

Capture DrawTexts(const std::vector<TextAt>& texts) {
    return DrawScene([&texts] {
        for (const TextAt& t : texts) {
            // Splits 0xRRGGBB into its components. For example, kRed 0xC80000 gives 200, 0, 0, the
            // same as the game's red.
            fw::SetColor((t.rgb >> 16) & 0xFF, (t.rgb >> 8) & 0xFF, t.rgb & 0xFF);
            fw::DrawText(t.text, static_cast<float>(t.x), static_cast<float>(t.y));
        }
    });
}

}  // namespace adventure::test
