// The play-field test.
#include "play_field.h"

#include <cmath>

#include "fw/fw.h"
#include "program.h"
#include "updates.h"

namespace shooter {

bool InPlayField(const fw::Image& image, float x, float y, int frame) {
    // Int would hold NaN at 0 and infinity at the 32-bit ends, which can land inside.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    return fw::ImagesCollide(image, Int(x), Int(y), frame, fieldImage, 0, 0, 0);
}

}  // namespace shooter
