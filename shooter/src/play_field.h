// The play-field test that drops shots, enemies and pickups once they have left.
#pragma once

#include "fw/image.h"

namespace shooter {

// Whether the image's frame at (x, y), truncated toward zero, overlaps the play field. A
// position that is not finite (an infinite speed, or infinity minus infinity) is outside.
bool InPlayField(const fw::Image& image, float x, float y, int frame = 0);

}  // namespace shooter
