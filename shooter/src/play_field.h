// The play field that drops shots, enemies and pickups once they have left it.
#pragma once

#include "fw/image.h"

namespace shooter {

// Makes fieldImage: every pixel solid, the rectangle x -200..799, y -400..599 once the handle is
// set.
void BuildPlayField();

// Whether the image's frame at (x, y), truncated toward zero, overlaps the play field. A
// position that is not finite (an infinite speed, or infinity minus infinity) is outside.
bool InPlayField(const fw::Image& image, float x, float y, int frame = 0);

}  // namespace shooter
