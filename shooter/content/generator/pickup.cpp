// The health pickup: a green cross with a breathing halo and three orbiting sparks, a strip of
// cells that loops without a jump.
#include <cmath>

#include "palette.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

constexpr int kFine = 4;
constexpr float kTau = 6.2831853f;

Canvas PickupFrame(int frame) {
    const float phase = static_cast<float>(frame) / kPickupFrames;  // 0..1 over the loop
    Canvas fine(kPickupCellSize * kFine, kPickupCellSize * kFine);
    const float f = kFine;
    const Vec2 c{25 * f, 25 * f};
    const Shape cross = Union(RoundRect({13 * f, 20 * f, 37 * f, 30 * f}, 2.5f * f),
                              RoundRect({20 * f, 13 * f, 30 * f, 37 * f}, 2.5f * f));
    // The halo breathes once per loop; it stays faint, so only the cross is solid.
    const float breath = 0.5f + 0.5f * std::cos(kTau * phase);
    Glow(fine, Offset(cross, 1.5f * f), palette::kHeal, (7 + 3 * breath) * f,
         0.22f + 0.16f * breath, true);
    Stroke(fine, Circle(c, 20 * f), 1.4f * f, Solid(Fade(palette::kHeal, 0.35f)));
    Fill(fine, Offset(cross, 1.6f * f), Solid(Rgb(235, 255, 240)));
    FillLit(fine, cross, {palette::kHeal, 3.5f * f, 0.9f, 0});
    // Three sparks on the ring; a third of a turn per loop brings each to the next one's place.
    for (int i = 0; i < 3; ++i) {
        const float a = kTau * (static_cast<float>(i) / 3 + phase / 3) - kTau / 4;
        const Vec2 p = c + Vec2{std::cos(a), std::sin(a)} * (20 * f);
        AddGlow(fine, p, 5 * f, Rgb(200, 255, 210), 0.45f);
    }
    return fine.Downsample(kFine);
}

}  // namespace

bool WritePickup(const std::string& dir) {
    Canvas strip(kPickupCellSize * kPickupFrames, kPickupCellSize);
    for (int i = 0; i < kPickupFrames; ++i)
        strip.Draw(PickupFrame(i), i * kPickupCellSize, 0);
    return WriteCanvas(strip, dir + "/" + pictures::kHealth);
}

}  // namespace content
