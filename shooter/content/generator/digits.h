// The score digits, shared by the digit pictures and the screens that show a sample score.
#pragma once

#include "raster.h"

namespace content {

// Height of every digit picture.
constexpr int kDigitHeight = 30;
// Width of a digit's picture: the 1 is narrower, the rest share one width.
int DigitWidth(int digit);
// The picture of one digit.
Canvas DigitPicture(int digit);

}  // namespace content
