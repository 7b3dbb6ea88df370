/*
 * Rng steps a 32-bit xorshift state and scales its top 24 bits into [0, 1). Noise hashes integer
 * lattice corners, wrapped to the period, into values in [0, 1] and blends the four around a point
 * with smoothstep weights. Fractal sums such layers, doubling the frequency and the period
 * together so every layer repeats over the same base tile.
 */
#include "noise.h"

#include <cmath>

namespace content {

// Xorshift maps a zero state to zero forever, so a zero seed is replaced by a fixed nonzero one.
Rng::Rng(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Only the top 24 bits are kept, which a float holds exactly; dividing by 2^24 tops out just
    // below 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Rng::Range(float lo, float hi) {
    return lo + (hi - lo) * Next();
}

uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

Noise::Noise(uint32_t seed, int period) : seed_(seed), period_(period) {}

float Noise::Lattice(int x, int y, int period, int octave) const {
    // The double modulo wraps negatives too: x = -1 with period 4 gives ((-1 % 4) + 4) % 4 = 3, so
    // cells -1 and 3 match.
    const int wx = ((x % period) + period) % period;
    const int wy = ((y % period) + period) % period;
    const uint32_t h =
        Hash(static_cast<uint32_t>(wx) * 73856093u ^ static_cast<uint32_t>(wy) * 19349663u ^ seed_ ^
             static_cast<uint32_t>(octave) * 83492791u);
    // Dividing by 2^24 - 1 lets the largest hash reach exactly 1.
    return static_cast<float>(h >> 8) / 16777215.0f;
}

float Noise::ValueAt(float x, float y, int period, int octave) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // Smoothstep weights have zero slope at cell edges, hiding the lattice seams.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(ix, iy, period, octave);
    const float b = Lattice(ix + 1, iy, period, octave);
    const float c = Lattice(ix, iy + 1, period, octave);
    const float d = Lattice(ix + 1, iy + 1, period, octave);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Value(float x, float y) const {
    return ValueAt(x, y, period_, 0);
}

float Noise::Fractal(float x, float y, int octaves) const {
    float sum = 0;
    float weight = 0;
    float amplitude = 1;
    float scale = 1;
    int period = period_;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * ValueAt(x * scale, y * scale, period, o);
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 2;
        // Period doubles with scale: with base period 8, octave 1 wraps every 16 doubled units,
        // still 8 base units.
        period *= 2;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1].
    return sum / weight;
}

}  // namespace content
