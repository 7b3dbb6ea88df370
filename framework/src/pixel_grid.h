// Drawing positions to pixels, and to the GPU's grid of 1/256 pixel.
#pragma once

#include <cmath>

namespace fw::detail {

// The pixel column or row that contains a drawing position; wild values held to +-1e9.
inline int PixelOf(float v) {
    const double f = std::floor(static_cast<double>(v));
    if (!(f >= -1.0e9)) return -1000000000;  // NaN lands here too
    if (f > 1.0e9) return 1000000000;
    return static_cast<int>(f);
}

// The GPU places rectangle edges on a grid of 1/256 pixel; so do we, so that an edge near a
// pixel centre falls on the same side of it.
inline double SnapToSubpixel(double v) {
    return std::round(v * 256.0) / 256.0;
}

}  // namespace fw::detail
