// Small helpers for the core tests: drawing one headless frame and reading it back.
#pragma once

#include <cstdint>
#include <functional>

#include "fw/display.h"
#include "fw/headless.h"

namespace fw::test {

// Opens a headless display of the given size, runs draw, presents one frame and ends; the
// frame stays readable through fw::headless::Pixel.
inline fw::headless::Result DrawOneFrame(int width, int height, const std::function<void()>& draw) {
    return fw::headless::Run([&] {
        fw::Graphics(width, height);
        draw();
        fw::Flip(0);
    });
}

// Channel distance of two 0xRRGGBB colours (largest of the three).
inline int ColourDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = d < 0 ? (-d > worst ? -d : worst) : (d > worst ? d : worst);
    }
    return worst;
}

}  // namespace fw::test
