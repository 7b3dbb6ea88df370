// The two scrolling layers: deep space with stars (opaque), and faint clouds that are added
// over the play. Both repeat seamlessly in both directions.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

// Tile side in pixels; both the wrapped star copies and the noise scale depend on it for the
// picture to repeat.
constexpr int kTile = 512;
constexpr int kNoisePeriod = 4;  // lattice cells across one tile

// Draws a star and its copies across the wrap edges, so the tile stays seamless.
void WrappedGlow(Canvas& c, Vec2 p, float radius, Color color, float strength) {
    // Draws at offsets of -512, 0 and +512 on each axis: a star at x = 510 with radius 4 is also
    // drawn at x = -2, so the part falling off the right edge shows at the left.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            AddGlow(c, p + Vec2{static_cast<float>(ox * kTile), static_cast<float>(oy * kTile)},
                    radius, color, strength);
}

Color StarTint(Rng& rng) {
    // One draw picks the tint: below 0.15 warm, from 0.15 to 0.45 blue, otherwise near-white.
    const float k = rng.Next();
    if (k < 0.15f) return Rgb(255, 220, 170);  // warm
    if (k < 0.45f) return Rgb(180, 210, 255);  // blue
    return Rgb(240, 245, 255);
}

Canvas Stars() {
    Canvas c(kTile, kTile);
    const Noise nebula(101, kNoisePeriod);
    const Noise tint(202, kNoisePeriod);
    // scale = 4 / 512, so pixel 512 would map to lattice coordinate 4, exactly kNoisePeriod, which
    // is what lets the noise meet itself at the tile edges.
    const float scale = static_cast<float>(kNoisePeriod) / kTile;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const float fx = static_cast<float>(x) * scale;
            const float fy = static_cast<float>(y) * scale;
            // Below 0.4 the fractal gives no nebula and above 0.8 full nebula; the 0.8 factor then
            // caps the gas at 80% over the dark space.
            const float n = Smoothstep(0.4f, 0.8f, nebula.Fractal(fx, fy, 5));
            const float t = tint.Fractal(fx, fy, 3);
            const Color space = Rgb(3, 5, 14);
            const Color gas = Mix(Rgb(18, 30, 70), Rgb(48, 18, 60), Smoothstep(0.3f, 0.7f, t));
            c.Set(x, y, Mix(space, gas, n * 0.8f));
        }
    }
    // A fixed seed; 520 faint stars, 60 brighter ones and 9 flared ones are drawn in that order
    // from the same stream, so the order fixes which draws each pass gets.
    Rng rng(303);
    for (int i = 0; i < 520; ++i) {
        const Vec2 p{rng.Range(0, kTile), rng.Range(0, kTile)};
        const Color tint2 = StarTint(rng);
        WrappedGlow(c, p, rng.Range(1.0f, 1.8f), tint2, rng.Range(0.25f, 0.8f));
    }
    for (int i = 0; i < 60; ++i) {
        const Vec2 p{rng.Range(0, kTile), rng.Range(0, kTile)};
        const Color tint2 = StarTint(rng);
        WrappedGlow(c, p, rng.Range(2.5f, 4), tint2, 0.9f);
    }
    for (int i = 0; i < 9; ++i) {
        const Vec2 p{rng.Range(0, kTile), rng.Range(0, kTile)};
        const Color tint2 = StarTint(rng);
        WrappedGlow(c, p, 7, tint2, 0.5f);
        WrappedGlow(c, p, 2.5f, Rgb(255, 255, 255), 1);
        // Faint flares along the axes.
        for (int s = -1; s <= 1; s += 2) {
            for (float k = 2; k < 10; k += 1) {
                // Flare strength falls linearly: 0.35 * (1 - 2 / 10) = 0.28 at k = 2 down to 0.035
                // at k = 9.
                const float a = 0.35f * (1 - k / 10);
                WrappedGlow(c, p + Vec2{s * k, 0}, 1.2f, tint2, a);
                WrappedGlow(c, p + Vec2{0, s * k}, 1.2f, tint2, a);
            }
        }
    }
    return c;
}

Canvas Clouds() {
    Canvas c(kTile, kTile);
    const Noise body(404, kNoisePeriod);
    const Noise hue(505, kNoisePeriod);
    const float scale = static_cast<float>(kNoisePeriod) / kTile;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const float fx = static_cast<float>(x) * scale;
            const float fy = static_cast<float>(y) * scale;
            // Mostly nothing; thin wisps where the noise runs high.
            const float n = Smoothstep(0.52f, 0.88f, body.Fractal(fx, fy, 6));
            const Color tone = Mix(Rgb(60, 90, 160), Rgb(110, 60, 140), hue.Value(fx, fy));
            // n * 0.34 caps the cloud at 0.34 where the noise saturates.
            c.Set(x, y, Tone(tone, n * 0.34f));
        }
    }
    return c;
}

}  // namespace

// && stops at the first failed write, so Clouds is not generated when the stars fail to write.
bool WriteBackdrop(const std::string& dir) {
    return WriteCanvas(Stars(), dir + "/" + pictures::kStars) &&
           WriteCanvas(Clouds(), dir + "/" + pictures::kCloud);
}

}  // namespace content
