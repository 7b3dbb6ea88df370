// The play field and the test against it.
#include "play_field.h"

#include <cmath>
#include <cstdint>

#include "fw/fw.h"
#include "game_pictures.h"
#include "integers.h"

namespace shooter {

namespace {

constexpr int kFieldSize = 1000;
constexpr float kFieldHandleX = 200;
constexpr float kFieldHandleY = 400;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

void BuildPlayField() {
    fieldImage = fw::CreateImage(kFieldSize, kFieldSize, 1, fw::DEFAULT_IMAGE_FLAGS);
    fw::TPixmap pixels = fw::LockImage(fieldImage, 0, true, true);
    for (int x = 0; x < pixels.width; ++x) {
        for (int y = 0; y < pixels.height; ++y)
            fw::WritePixel(pixels, x, y, kOpaqueBlack);
    }
    fw::UnlockImage(fieldImage, 0);
    fw::SetImageHandle(fieldImage, kFieldHandleX, kFieldHandleY);
}

bool InPlayField(const fw::Image& image, float x, float y, int frame) {
    // Int would hold NaN at 0 and infinity at the 32-bit ends, which can land inside.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    return fw::ImagesCollide(image, Int(x), Int(y), frame, fieldImage, 0, 0, 0);
}

}  // namespace shooter
