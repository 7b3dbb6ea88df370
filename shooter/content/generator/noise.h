// Deterministic randomness: a seeded generator and tileable value noise.
#pragma once

#include <cstdint>

namespace content {

// A small seeded generator (xorshift); the same seed gives the same sequence on every run.
class Rng {
  public:
    explicit Rng(uint32_t seed);
    // The next value in [0, 1).
    float Next();
    // The next value in [lo, hi).
    float Range(float lo, float hi);

  private:
    uint32_t state_;
};

// Mixes the bits of a value: the lattice values of the noise.
uint32_t Hash(uint32_t v);

// Value noise that repeats every `period` lattice cells in both directions.
class Noise {
  public:
    Noise(uint32_t seed, int period);
    // Smooth noise in [0, 1] at a point in lattice units.
    float Value(float x, float y) const;
    // A sum of `octaves` layers, each twice as fine and half as strong; stays tileable over the
    // base period. Result in [0, 1].
    float Fractal(float x, float y, int octaves) const;

  private:
    float Lattice(int x, int y, int period, int octave) const;
    float ValueAt(float x, float y, int period, int octave) const;
    uint32_t seed_;
    int period_;
};

}  // namespace content
