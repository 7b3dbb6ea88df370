// The scrolling star and cloud layers, the health and power bars, and digit-picture numbers.
#include "hud.h"

#include <cmath>
#include <numbers>

#include "frame_time.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"

namespace shooter {

HudState hudGlobals;

namespace {

constexpr float kBarAlpha = 0.7f;
constexpr float kBarWidth = 200;
constexpr float kBarHeight = 16;
constexpr float kFillInset = 2;
constexpr float kFillWidth = 196;
constexpr float kFillHeight = 12;
constexpr float kPowerBarY = 20;
constexpr int32_t kFlashDivisor = 5;  // ms per degree of the flash
// Health fractions are compared in single precision: 400 and 600 fall in the lower band.
constexpr float kRedTop = 0.4f;
constexpr float kYellowTop = 0.6f;
constexpr float kGreenTop = 1.0f;
constexpr float kSeparator1X = 194.0f / 3.0f;
constexpr float kSeparator2X = 394.0f / 3.0f;
constexpr float kSeparatorWidth = 1;

// Sine of a whole number of degrees, exact at the multiples of 90.
double SinDegrees(int32_t degrees) {
    int32_t r = degrees % 360;
    if (r < 0) r += 360;
    double sign = 1;
    if (r >= 180) {
        r -= 180;
        sign = -1;
    }
    if (r > 90) r = 180 - r;
    return sign * std::sin(r * std::numbers::pi / 180.0);
}

// 0 at every multiple of 900 ms, 1 halfway between.
double FlashAlpha() {
    return std::fabs(SinDegrees(fw::MilliSecs() / kFlashDivisor));
}

// Only the offset modulo the picture's height shows; keeping it small keeps the float exact.
float Advance(float offset, float speed, const fw::Image& image) {
    offset += speed * frameTime;
    if (image && image->height > 0) offset = std::fmod(offset, static_cast<float>(image->height));
    return offset;
}

// The picture of the digit a character stands for; anything but 0-9 counts as 0.
const fw::Image& DigitImage(char16_t unit) {
    int32_t d = fw::StringToInt(fw::StringFromChar(unit));
    if (d < 0 || d > 9) d = 0;
    return digitImages[static_cast<size_t>(d)];
}

}  // namespace

void DrawStars() {
    fw::SetAlpha(1);
    if (starsImage) fw::TileImage(starsImage, 0, starsOffset, 0);
    starsOffset = Advance(starsOffset, scrollSpeed, starsImage);
}

void DrawClouds() {
    fw::SetBlend(fw::LIGHTBLEND);
    if (cloudImage) fw::TileImage(cloudImage, 0, cloudOffset, 0);
    cloudOffset = Advance(cloudOffset, cloudSpeed, cloudImage);
    fw::SetBlend(fw::ALPHABLEND);
}

void DrawHealthBar() {
    const float f = static_cast<float>(health) / static_cast<float>(kFullHealth);
    const double flash = FlashAlpha();
    fw::SetAlpha(kBarAlpha);
    fw::DrawRect(0, 0, kBarWidth, kBarHeight);
    const bool red = f <= kRedTop;
    if (red) {
        fw::SetColor(255, 0, 0);
        fw::SetAlpha(flash);
    } else if (f <= kYellowTop) {
        fw::SetColor(255, 255, 0);
    } else if (f <= kGreenTop) {
        fw::SetColor(0, 255, 0);
    }
    fw::DrawRect(kFillInset, kFillInset, f * kFillWidth, kFillHeight);
    fw::SetColor(255, 255, 255);
    if (red && warningImage) {
        fw::DrawImage(warningImage, static_cast<float>(fw::GraphicsWidth() / 2),
                      static_cast<float>(fw::GraphicsHeight() / 2), 0);
    }
    fw::SetAlpha(1);
}

void DrawPowerBar() {
    const float p = power / kMaxPower;
    fw::SetAlpha(kBarAlpha);
    fw::DrawRect(0, kPowerBarY, kBarWidth, kBarHeight);
    fw::SetAlpha(0.5 + FlashAlpha() / 2);
    fw::SetColor(100, 100, 255);
    fw::DrawRect(kFillInset, kPowerBarY + kFillInset, p * kFillWidth, kFillHeight);
    fw::SetColor(0, 0, 0);
    fw::SetAlpha(1);
    fw::DrawRect(kSeparator1X, kPowerBarY + kFillInset, kSeparatorWidth, kFillHeight);
    fw::DrawRect(kSeparator2X, kPowerBarY + kFillInset, kSeparatorWidth, kFillHeight);
    fw::SetColor(255, 255, 255);
}

void DrawNumber(const fw::String& text, int32_t x, int32_t y) {
    for (int i = 0; i < text.Length(); ++i) {
        const fw::Image& digit = DigitImage(text[i]);
        if (!digit) continue;
        fw::DrawImage(digit, static_cast<float>(x), static_cast<float>(y), 0);
        x += digit->width;
    }
}

int32_t NumberWidth(const fw::String& text) {
    int32_t width = 0;
    for (int i = 0; i < text.Length(); ++i) {
        const fw::Image& digit = DigitImage(text[i]);
        if (digit) width += digit->width;
    }
    return width;
}

}  // namespace shooter
