// Explosions: a ragged fireball fading to smoke, with sparks. The player's is larger and
// hotter, with a white core and a shock ring.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

struct Blast {
    int size;
    uint32_t seed;
    float hot;  // 0: an enemy's fire, 1: the player's white-hot blast
    int sparks;
};

Canvas Explosion(const Blast& b) {
    Canvas out(b.size, b.size);
    const float r = b.size / 2.0f;
    const Noise edge(b.seed, 6);
    const Noise flame(b.seed + 1, 8);
    const std::vector<Stop> fire = {
        {0.0f, Mix(Rgb(255, 245, 200), Rgb(235, 245, 255), b.hot)},
        {0.22f + 0.15f * b.hot, Mix(Rgb(255, 220, 110), Rgb(255, 250, 220), b.hot)},
        {0.45f + 0.1f * b.hot, Rgb(255, 140, 40, 0.97f)},
        {0.68f, Rgb(210, 60, 25, 0.85f)},
        {0.86f, Rgb(80, 30, 30, 0.45f)},
        {1.0f, Rgb(40, 20, 25, 0)},
    };
    for (int y = 0; y < b.size; ++y) {
        for (int x = 0; x < b.size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A ragged outline: the radius wobbles with the angle.
            const float angle = std::atan2(dy, dx);
            const float wobble =
                edge.Fractal(3 + std::cos(angle) * 2.2f, 3 + std::sin(angle) * 2.2f, 3);
            const float reach = 0.7f + 0.28f * wobble;
            const float t = d / reach;
            if (t >= 1) continue;
            Color c = StopsAt(fire, t);
            // Flame texture darkens and lightens the fire in blotches.
            const float n = flame.Fractal(static_cast<float>(x) * 8 / b.size * 2,
                                          static_cast<float>(y) * 8 / b.size * 2, 4);
            c = Tone(c, 0.75f + 0.5f * n);
            out.Over(x, y, c, 1);
        }
    }
    if (b.hot > 0) {
        AddGlow(out, {r, r}, r * 0.45f, Rgb(255, 255, 255), 0.6f);
    }
    Rng rng(b.seed * 7 + 3);
    for (int i = 0; i < b.sparks; ++i) {
        const float a = rng.Range(0, 6.2831853f);
        const float dist = rng.Range(0.3f, 0.92f) * r;
        const Vec2 p{r + std::cos(a) * dist, r + std::sin(a) * dist};
        AddGlow(out, p, rng.Range(2, 4.5f), Rgb(255, 230, 160), 0.9f);
    }
    return out;
}

}  // namespace

bool WriteExplosions(const std::string& dir) {
    return WriteCanvas(Explosion({96, 11, 0, 14}), dir + "/" + pictures::kExplosions[0]) &&
           WriteCanvas(Explosion({128, 29, 1, 24}), dir + "/" + pictures::kExplosions[1]);
}

}  // namespace content
