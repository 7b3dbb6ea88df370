// Pictures drawn into a 32-bit frame on the CPU the way the window's GL renderer draws a
// textured rectangle: pixel centres inside the rectangle, bilinear or nearest sampling with
// clamped edges, colour and alpha multiplied in, blends rounded to the nearest unit.
#pragma once

#include <cstdint>

namespace fw::detail {

// A frame to draw into: 0xAARRGGBB pixels, pitch in pixels.
struct FrameView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// One picture frame placed on the frame.
struct PictureDraw {
    const uint32_t* texels = nullptr;  // 0xAARRGGBB, row-major
    int texWidth = 0;
    int texHeight = 0;
    // Destination rectangle; a negative width or height mirrors the picture.
    float x = 0, y = 0, w = 0, h = 0;
    bool filtered = false;  // bilinear sampling, else nearest
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool additive = false;  // light blend, else alpha blend
};

// Draws the picture into the frame, clipped to it.
void RasterisePicture(const FrameView& frame, const PictureDraw& draw);

}  // namespace fw::detail
