// The enemy kinds: darker hulls than the player's, pointing down the screen toward it.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

// Each picture pixel comes from a 4 x 4 block of the fine canvas through Downsample.
constexpr int kFine = 4;  // drawn this many times larger, then reduced

// Draws in picture pixels onto a canvas kFine times larger.
class Painter {
  public:
    // Only the width is kept, for the mirroring in Pair; the height just sizes the fine canvas.
    Painter(int width, int height) : fine_(width * kFine, height * kFine), width_(width) {}

    // Every shape handed to the drawing calls must be built through At and Px, or it lands at a
    // quarter of its size; At(20, 25) is (80, 100) on the fine canvas.
    Vec2 At(float x, float y) const { return {x * kFine, y * kFine}; }
    float Px(float v) const { return v * kFine; }
    Shape Poly(std::vector<Vec2> pts) const {
        for (Vec2& p : pts)
            p = At(p.x, p.y);
        return Polygon(std::move(pts));
    }
    // The same polygon and its mirror image about the picture's vertical centre line.
    Shape Pair(const std::vector<Vec2>& pts) const {
        std::vector<Vec2> mirror;
        for (const Vec2& p : pts)
            mirror.push_back({static_cast<float>(width_) - p.x, p.y});
        return Union(Poly(pts), Poly(mirror));
    }
    float Mirror(float x) const { return static_cast<float>(width_) - x; }

    void Lit(const Shape& s, Color base, float bevel, float shine = 0.45f) {
        // The bevel is a picture length scaled by Px; shine passes through as given.
        FillLit(fine_, s, {base, Px(bevel), shine, 0});
    }
    void Paint(const Shape& s, Color c) { Fill(fine_, s, Solid(c)); }
    // An engine or lamp light, kept faint enough not to count as solid.
    void Lamp(float x, float y, float radius, Color c, float strength) {
        // Adds a glow rather than filling a shape.
        AddGlow(fine_, At(x, y), Px(radius), c, strength);
    }
    void Outline(const Shape& s, float width, Color c) { Stroke(fine_, s, Px(width), Solid(c)); }
    void Seam(Vec2 a, Vec2 b, float width, Color c) {
        Fill(fine_, Segment(At(a.x, a.y), At(b.x, b.y), Px(width / 2)), Solid(c));
    }
    Canvas Result() const { return fine_.Downsample(kFine); }

  private:
    Canvas fine_;
    int width_;
};

// Shared by every seam and by the Mine's inner ring.
const Color kShadowSeam = Fade(Rgb(20, 16, 30), 0.7f);

Canvas Dart() {
    Painter p(40, 44);
    // The nose points down at (20, 42), so the engine lamps sit at the top, drawn before the body
    // so the hull paints over any glow it covers.
    p.Lamp(13, 4, 6, palette::kEmber, 0.35f);
    p.Lamp(27, 4, 6, palette::kEmber, 0.35f);
    const Shape body = p.Poly({{20, 42}, {37, 11}, {31, 4}, {20, 9}, {9, 4}, {3, 11}});
    p.Lit(body, palette::kCrimson, 2.2f);
    // Intersecting with the body keeps the stripes inside the hull's outline.
    p.Lit(Intersect(p.Pair({{20, 42}, {27, 26}, {29, 28}}), body), palette::kEmber, 0.8f);
    p.Lit(p.Poly({{20, 37}, {24, 13}, {20, 6}, {16, 13}}), palette::kGunmetal, 1.6f, 0.6f);
    p.Lit(Ellipse(p.At(20, 25), p.Px(2.2f), p.Px(4.5f)), palette::kAcid, 1.5f, 1.0f);
    p.Seam({9, 13}, {17, 30}, 0.5f, kShadowSeam);
    p.Seam({31, 13}, {23, 30}, 0.5f, kShadowSeam);
    return p.Result();
}

Canvas Skimmer() {
    Painter p(52, 40);
    const Shape disc = Ellipse(p.At(26, 20), p.Px(24.5f), p.Px(13));
    p.Lit(p.Poly({{22, 29}, {30, 29}, {26, 38.5f}}), palette::kCrimson, 1.2f);
    p.Lit(disc, palette::kGunmetal, 4);
    p.Outline(Ellipse(p.At(26, 21), p.Px(19), p.Px(9.5f)), 1.6f, palette::kPlum);
    p.Lit(Circle(p.At(26, 18), p.Px(7)), palette::kAcid, 4, 1.2f);
    for (int i = 0; i < 5; ++i) {
        // Angles run 0.45 to 0.45 + 4 * 0.5625 = 2.7 radians; with y growing downward, sin is
        // positive, so the five lights sit on the lower rim, the first at about (44.9, 25.6).
        const float a = 0.45f + 0.5625f * static_cast<float>(i);  // along the lower rim
        const float x = 26 + 21 * std::cos(a);
        const float y = 21 + 10.5f * std::sin(a);
        p.Paint(Circle(p.At(x, y), p.Px(1.3f)), palette::kEmber);
        p.Lamp(x, y, 3.5f, palette::kEmber, 0.3f);
    }
    return p.Result();
}

Canvas Hornet() {
    Painter p(64, 60);
    p.Lamp(28, 4, 6, palette::kEmber, 0.35f);
    p.Lamp(36, 4, 6, palette::kEmber, 0.35f);
    const Shape wings = p.Pair({{37, 15}, {61, 30}, {60, 41}, {37, 35}});
    p.Lit(wings, palette::kGunmetal, 2.2f);
    p.Lit(Intersect(p.Pair({{44, 22}, {50, 26}, {50, 39}, {44, 37}}), wings), palette::kCrimson,
          0.8f);
    // 64 - 57 = 7, so the two guns are mirror images hanging below the wings from y = 32 to 50.
    for (float x : {57.0f, 7.0f}) {
        p.Lit(Segment(p.At(x, 32), p.At(x, 50), p.Px(1.6f)), palette::kBone, 1.2f, 0.8f);
    }
    const Shape hull = p.Poly({{32, 58}, {38, 42}, {38.5f, 11}, {32, 3}, {25.5f, 11}, {26, 42}});
    p.Lit(hull, palette::kPlum, 3);
    p.Lit(Ellipse(p.At(32, 44), p.Px(3.2f), p.Px(5.5f)), palette::kAcid, 2, 1.2f);
    p.Seam({32, 8}, {32, 36}, 0.6f, kShadowSeam);
    p.Seam({27, 24}, {37, 24}, 0.5f, kShadowSeam);
    return p.Result();
}

Canvas Mine() {
    Painter p(40, 40);
    const Vec2 c{20, 20};
    Shape spikes = p.Poly({{20, 1}, {22.5f, 10}, {17.5f, 10}});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        const float ca = std::cos(a);
        const float sa = std::sin(a);
        auto rot = [&](float x, float y) {
            const float dx = x - c.x;
            const float dy = y - c.y;
            // Rotates about the centre: for i = 2 (a = pi / 2) the tip (20, 1.5) gives dx = 0, dy
            // = -18.5 and lands at (38.5, 20), a spike pointing right.
            return Vec2{c.x + dx * ca - dy * sa, c.y + dx * sa + dy * ca};
        };
        spikes = Union(spikes, p.Poly({rot(20, 1.5f), rot(23, 10), rot(17, 10)}));
    }
    p.Lit(spikes, palette::kBone, 1.2f, 0.7f);
    // The radius-12 body is drawn after the spikes and covers their bases, which lie 10 from the
    // centre.
    p.Lit(Circle(p.At(c.x, c.y), p.Px(12)), palette::kGunmetal, 11, 0.8f);
    p.Outline(Circle(p.At(c.x, c.y), p.Px(8)), 0.8f, kShadowSeam);
    p.Lamp(20, 20, 10, palette::kCrimson, 0.45f);
    p.Lit(Circle(p.At(c.x, c.y), p.Px(4)), palette::kCrimson, 3, 1.0f);
    return p.Result();
}

Canvas Gunship() {
    Painter p(96, 84);
    for (float x : {38.0f, 48.0f, 58.0f})
        p.Lamp(x, 4, 9, palette::kEmber, 0.35f);
    const Shape sponsons = p.Pair({{68, 24}, {93, 35}, {91, 60}, {68, 62}});
    p.Lit(sponsons, palette::kPlum, 3);
    p.Lit(Intersect(p.Pair({{80, 30}, {86, 32}, {86, 60}, {80, 60}}), sponsons), palette::kCrimson,
          1);
    const Shape hull = p.Poly({{48, 82}, {61, 67}, {70, 30}, {63, 5}, {33, 5}, {26, 30}, {35, 67}});
    p.Lit(hull, palette::kGunmetal, 5);
    // The rounded box's corners go through Px since they are not built with At.
    p.Lit(RoundRect({p.Px(36), p.Px(1), p.Px(60), p.Px(9)}, p.Px(2)), palette::kGunmetal, 1.5f);
    p.Lit(p.Poly({{48, 76}, {53, 62}, {53, 14}, {43, 14}, {43, 62}}), palette::kCrimson, 1.5f);
    p.Seam({30, 30}, {66, 30}, 0.6f, kShadowSeam);
    p.Seam({35, 56}, {61, 56}, 0.6f, kShadowSeam);
    // Each turret: two barrels 4 apart running 12 down, a round base drawn over their tops, then a
    // dot; 20 and 76 mirror about 48.
    for (const Vec2 t : {Vec2{48, 38}, Vec2{20, 46}, Vec2{76, 46}}) {
        p.Lit(Segment(p.At(t.x - 2, t.y), p.At(t.x - 2, t.y + 12), p.Px(1.2f)), palette::kBone, 1,
              0.8f);
        p.Lit(Segment(p.At(t.x + 2, t.y), p.At(t.x + 2, t.y + 12), p.Px(1.2f)), palette::kBone, 1,
              0.8f);
        p.Lit(Circle(p.At(t.x, t.y), p.Px(5.5f)), palette::kBone, 4, 0.8f);
        p.Paint(Circle(p.At(t.x, t.y), p.Px(1.6f)), palette::kAcid);
    }
    return p.Result();
}

Canvas Dreadnought() {
    Painter p(168, 128);
    for (float x : {66.0f, 84.0f, 102.0f})
        p.Lamp(x, 5, 14, palette::kEmber, 0.35f);
    const Shape wings = p.Pair({{122, 34}, {166, 60}, {161, 94}, {118, 88}});
    p.Lit(wings, palette::kPlum, 4);
    p.Lit(Intersect(p.Pair({{140, 46}, {150, 52}, {148, 92}, {138, 91}}), wings), palette::kCrimson,
          1.5f);
    const Shape hull =
        p.Poly({{84, 126}, {111, 100}, {125, 40}, {113, 5}, {55, 5}, {43, 40}, {57, 100}});
    p.Lit(hull, palette::kGunmetal, 7);
    for (float y : {26.0f, 84.0f}) {
        p.Lit(RoundRect({p.Px(62), p.Px(y), p.Px(106), p.Px(y + 10)}, p.Px(3)), palette::kBone, 2,
              0.6f);
    }
    p.Lit(p.Poly({{84, 120}, {92, 104}, {92, 92}, {76, 92}, {76, 104}}), palette::kCrimson, 2);
    p.Seam({50, 60}, {118, 60}, 0.8f, kShadowSeam);
    p.Seam({60, 100}, {108, 100}, 0.8f, kShadowSeam);
    // The glow goes first so the lit core and the ring at radius 15, just outside it, sit on top.
    p.Lamp(84, 58, 26, palette::kAcid, 0.4f);
    p.Lit(Circle(p.At(84, 58), p.Px(14)), palette::kAcid, 9, 1.2f);
    p.Outline(Circle(p.At(84, 58), p.Px(15)), 1.5f, palette::kGunmetal);
    for (const Vec2 t : {Vec2{52, 46}, Vec2{116, 46}, Vec2{34, 70}, Vec2{134, 70}}) {
        p.Lit(Segment(p.At(t.x, t.y), p.At(t.x, t.y + 15), p.Px(1.6f)), palette::kBone, 1, 0.8f);
        p.Lit(Circle(p.At(t.x, t.y), p.Px(6.5f)), palette::kBone, 5, 0.8f);
        p.Paint(Circle(p.At(t.x, t.y), p.Px(2)), palette::kEmber);
    }
    return p.Result();
}

}  // namespace

// Each picture is drawn only after all earlier ones were written.
bool WriteEnemies(const std::string& dir) {
    return WriteCanvas(Dart(), dir + "/" + pictures::kEnemyDart) &&
           WriteCanvas(Skimmer(), dir + "/" + pictures::kEnemySkimmer) &&
           WriteCanvas(Hornet(), dir + "/" + pictures::kEnemyHornet) &&
           WriteCanvas(Mine(), dir + "/" + pictures::kEnemyMine) &&
           WriteCanvas(Gunship(), dir + "/" + pictures::kEnemyGunship) &&
           WriteCanvas(Dreadnought(), dir + "/" + pictures::kEnemyDreadnought);
}

}  // namespace content
