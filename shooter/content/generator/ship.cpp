// The player's ship: a swept-wing fighter pointing up, drawn at every angle of bank of its strip.
#include <algorithm>
#include <cmath>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

constexpr int kSteepestCell = 5;  // cells 1 and 11 are the steepest shown in play
constexpr float kMaxRoll = 0.9f;  // radians at the steepest bank
constexpr int kFine = 4;          // drawn this many times larger, then reduced
constexpr float kDihedral = 0.16f;
constexpr float kPerspective = 0.006f;

// A point of the ship: across from the centre line, along from the top, height above the wing.
struct P3 {
    float x, y, z;
};

class ShipPainter {
  public:
    ShipPainter(Canvas& canvas, float roll) : c_(canvas), roll_(roll) {}

    Vec2 At(P3 p) const {
        const float cx = kShipCellWidth / 2.0f;
        const float across = p.x * std::cos(roll_) - p.z * std::sin(roll_);
        // A touch of perspective: the lowered side looks smaller, the raised one larger.
        const float lift = p.z * (std::cos(roll_) - 1) + p.x * std::sin(roll_);
        const float x = cx + across * (1 + kPerspective * lift);
        return {x * kFine, p.y * kFine};
    }
    Shape Poly(const std::vector<P3>& pts) const {
        std::vector<Vec2> out;
        for (const P3& p : pts)
            out.push_back(At(p));
        return Polygon(out);
    }
    // A wing's points, mirrored to the left side when side is -1, raised by the dihedral.
    std::vector<P3> Side(std::vector<P3> pts, float side) const {
        for (P3& p : pts) {
            p.x *= side;
            p.z += std::fabs(p.x) * kDihedral;
        }
        return pts;
    }
    float Px(float v) const { return v * kFine; }

    void Draw() {
        // Engine light first, so the hull stays in front of it.
        for (float side : {-1.0f, 1.0f}) {
            AddGlow(c_, At({side * 12.5f, 61, 2}), Px(9), palette::kThrust, 0.32f);
        }
        AddGlow(c_, At({0, 62, 3}), Px(7), palette::kThrust, 0.22f);

        // The lower wing goes first, so the raised one lies over it.
        const float first = roll_ >= 0 ? -1.0f : 1.0f;
        for (float side : {first, -first})
            Wing(side);
        for (float side : {-1.0f, 1.0f})
            Pod(side);
        Hull();
    }

  private:
    void Wing(float side) {
        const std::vector<P3> wing = Side(
            {{6, 24, 0}, {40, 42, 0}, {46, 45, 0}, {46, 50, 0}, {34, 51, 0}, {8, 52, 0}}, side);
        const Shape shape = Poly(wing);
        const Material m{palette::kSteel, Px(2.2f), 0.5f, roll_ + side * kDihedral};
        FillLit(c_, shape, m);
        // Cyan trim along the leading edge, an amber band and a panel seam.
        const Shape trim = Intersect(
            Poly(Side({{6, 24, 0}, {40, 42, 0}, {46, 45, 0}, {44, 47, 0}, {7, 27.5f, 0}}, side)),
            shape);
        FillLit(c_, trim, {palette::kTrim, Px(0.8f), 0.6f, roll_ + side * kDihedral});
        const Shape band = Intersect(
            Poly(Side({{26, 33, 0}, {31, 36, 0}, {31, 51.5f, 0}, {26, 51.5f, 0}}, side)), shape);
        FillLit(c_, band, {palette::kAmber, Px(0.8f), 0.4f, roll_ + side * kDihedral});
        const std::vector<P3> seam = Side({{12, 36, 0}, {40, 48.5f, 0}}, side);
        Fill(c_, Segment(At(seam[0]), At(seam[1]), Px(0.3f)),
             Solid(Fade(palette::kSteelDark, 0.8f)));
        // A small light at the wing tip.
        const P3 tip = Side({{45, 47.5f, 0}}, side)[0];
        Fill(c_, Circle(At(tip), Px(1.1f)),
             Solid(side < 0 ? Rgb(255, 90, 80) : Rgb(120, 255, 150)));
    }

    void Pod(float side) {
        const std::vector<P3> pod = Side({{10, 38, 2},
                                          {15, 38, 2},
                                          {16, 42, 2},
                                          {16, 58, 2},
                                          {14.5f, 61, 2},
                                          {10.5f, 61, 2},
                                          {9, 58, 2}},
                                         side);
        FillLit(c_, Poly(pod), {palette::kSteelDark, Px(1.6f), 0.5f, roll_ + side * 0.5f});
        // The nozzle glows.
        const P3 nozzle{side * 12.5f, 60.5f, 2 + 12.5f * kDihedral};
        Fill(c_, Ellipse(At(nozzle), Px(2.4f * std::cos(roll_)) + Px(0.3f), Px(1.2f)),
             Solid(Rgb(200, 245, 255)));
    }

    void Hull() {
        const float z = 5;
        const Shape hull = Poly({{0, 2, z},
                                 {3, 8, z},
                                 {6, 20, z},
                                 {7.5f, 34, z},
                                 {7.5f, 52, z},
                                 {5, 60, z},
                                 {-5, 60, z},
                                 {-7.5f, 52, z},
                                 {-7.5f, 34, z},
                                 {-6, 20, z},
                                 {-3, 8, z}});
        // A rounded body: its light follows the bank through the bevel normals.
        FillLit(c_, hull, {palette::kSteel, Px(5), 0.7f, roll_});
        // Spine stripe and the amber nose band.
        const Shape spine =
            Intersect(Poly({{-1.2f, 30, z}, {1.2f, 30, z}, {1.2f, 56, z}, {-1.2f, 56, z}}), hull);
        FillLit(c_, spine, {palette::kTrim, Px(0.6f), 0.5f, roll_});
        const Shape band = Intersect(Poly({{-8, 9, z}, {8, 9, z}, {8, 11, z}, {-8, 11, z}}), hull);
        Fill(c_, band, Solid(palette::kAmber));
        // Canopy: dark glass with a highlight toward the light.
        const Vec2 cp = At({0, 21, z + 3});
        const Shape canopy =
            Ellipse(cp, Px(3.3f * (0.55f + 0.45f * std::cos(roll_))) + Px(0.6f), Px(7));
        FillLit(c_, canopy, {palette::kGlass, Px(2.5f), 1.2f, roll_});
        Fill(c_, Ellipse(cp + Vec2{Px(-1.0f), Px(-2.6f)}, Px(0.9f), Px(2.4f)),
             Solid({1, 1, 1, 0.55f}));
    }

    Canvas& c_;
    float roll_;
};

// Bank of a cell: -1 the steepest to the left, 0 level, +1 the steepest to the right.
float CellBank(int cell) {
    const float b = static_cast<float>(cell - kLevelFrame) / kSteepestCell;
    return std::clamp(b, -1.0f, 1.0f);
}

}  // namespace

bool WriteShip(const std::string& dir) {
    Canvas strip(kShipCellWidth * kShipFrames, kShipCellHeight);
    for (int cell = 0; cell < kShipFrames; ++cell) {
        // Banking left drops the left wing: the top turns to face left.
        const float roll = -CellBank(cell) * kMaxRoll;
        Canvas fine(kShipCellWidth * kFine, kShipCellHeight * kFine);
        ShipPainter(fine, roll).Draw();
        strip.Draw(fine.Downsample(kFine), cell * kShipCellWidth, 0);
    }
    return WriteCanvas(strip, dir + "/" + pictures::kShip);
}

}  // namespace content
