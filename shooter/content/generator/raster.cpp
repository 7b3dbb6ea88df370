/*
 * Shapes are signed-distance functions with a bounding box, combined by taking the min or max of
 * distances; paints map a point to a colour. The drawing functions scan a shape's padded box with
 * ForBox, turn each pixel centre's distance into coverage and composite into the Canvas, which
 * keeps premultiplied float RGBA. Pictures can be drawn large and averaged down with Downsample
 * for smoother edges. ToArgb converts back to straight-alpha bytes for WriteCanvas.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fw/png.h"

namespace content {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Vec3 Normalize(Vec3 v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector becomes a normal facing the viewer instead of dividing by zero.
    if (n <= 0) return {0, 0, 1};
    return {v.x / n, v.y / n, v.z / n};
}

Color Rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Fade(Color c, float k) {
    return {c.r, c.g, c.b, c.a * k};
}
Color Tone(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Smoothstep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Box Grow(Box b, float d) {
    return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d};
}

Box Join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return Length(p - centre) - radius; },
            {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Ellipse(Vec2 centre, float rx, float ry) {
    return {[=](Vec2 p) {
                // Distance scaled by the gradient of the implicit function: good near the edge.
                const float qx = (p.x - centre.x) / rx;
                const float qy = (p.y - centre.y) / ry;
                const float f = std::sqrt(qx * qx + qy * qy);
                // At the centre the gradient would divide by zero, so the depth there is taken as
                // the smaller radius.
                if (f < 1e-6f) return -std::min(rx, ry);
                const float gx = qx / (rx * f);
                const float gy = qy / (ry * f);
                const float g = std::sqrt(gx * gx + gy * gy);
                // For a circle (rx = ry = r) this is exact: f = |p - c| / r and g = 1 / r, so (f -
                // 1) / g = |p - c| - r.
                return (f - 1) / g;
            },
            {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}};
}

Shape Segment(Vec2 a, Vec2 b, float radius) {
    return {[=](Vec2 p) {
                const Vec2 ab = b - a;
                const float len2 = Dot(ab, ab);
                // Clamping the projection keeps the nearest point on the segment; a zero-length
                // segment measures from a, giving a circle.
                float t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                return Length(p - (a + ab * t)) - radius;
            },
            Grow({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                 radius)};
}

Shape Polygon(std::vector<Vec2> points) {
    // The box starts from the first point, so the list needs at least one point.
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points)
        box = Join(box, {p.x, p.y, p.x, p.y});
    return {[pts = std::move(points)](Vec2 p) {
                float best = 1e30f;
                bool inside = false;
                const size_t n = pts.size();
                // j trails i, so each pass takes the edge from the previous vertex, the closing
                // edge from last to first included.
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vec2 a = pts[j];
                    const Vec2 b = pts[i];
                    const Vec2 ab = b - a;
                    const float len2 = Dot(ab, ab);
                    float t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
                    t = std::clamp(t, 0.0f, 1.0f);
                    best = std::min(best, Length(p - (a + ab * t)));
                    // Even-odd crossing test on a ray to the right of p; the unequal y tests count
                    // a shared vertex once and guarantee b.y != a.y before dividing.
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                        inside = !inside;
                }
                return inside ? -best : best;
            },
            box};
}

Shape RoundRect(Box box, float radius) {
    const Vec2 c{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    // half spans the inner box whose corners are the centres of the rounding arcs.
    const Vec2 half{(box.x1 - box.x0) / 2 - radius, (box.y1 - box.y0) / 2 - radius};
    return {[=](Vec2 p) {
                const float qx = std::fabs(p.x - c.x) - half.x;
                const float qy = std::fabs(p.y - c.y) - half.y;
                const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                // Example: box 0..10 with radius 2 gives half 3; at the centre qx = qy = -3, so 0
                // + (-3) - 2 = -5, five pixels from each side.
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            box};
}

Shape Union(Shape a, Shape b) {
    // The min of two distances is inside wherever either is; inside overlaps it is only
    // approximate, but the sign stays right.
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); },
            Join(a.bounds, b.bounds)};
}

Shape Intersect(Shape a, Shape b) {
    const Box box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                  std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); }, box};
}

Shape Subtract(Shape a, Shape b) {
    // max(a, -b) is inside only where inside a and outside b; removing material cannot grow a's
    // box.
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), -db(p)); },
            a.bounds};
}

Shape Offset(Shape s, float d) {
    // The box grows by d as well, so a grown outline stays within the scanned area.
    return {[ds = s.distance, d](Vec2 p) { return ds(p) - d; }, Grow(s.bounds, d)};
}

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

Color StopsAt(const std::vector<Stop>& stops, float t) {
    // Stops must be non-empty and ascending; t below the first or above the last takes the end
    // colour, and two stops at one t make a hard step, since span 0 gives k = 1.
    if (t <= stops.front().t) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            const float k = span > 0 ? (t - stops[i - 1].t) / span : 1;
            return Mix(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops.back().color;
}

Paint Linear(Vec2 a, Vec2 b, std::vector<Stop> stops) {
    const Vec2 ab = b - a;
    // The floor on len2 avoids dividing by zero when a and b coincide.
    const float len2 = std::max(Dot(ab, ab), 1e-6f);
    // Example: a (0, 0), b (10, 0), p (5, 3) gives 50 / 100 = 0.5.
    return [=](Vec2 p) { return StopsAt(stops, Dot(p - a, ab) / len2); };
}

Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    return [=](Vec2 p) { return StopsAt(stops, Length(p - centre) / radius); };
}

namespace {

// Light from the top-left, somewhat in front.
const Vec3 kLight = Normalize({-0.55f, -0.65f, 0.75f});
// Half vector between the light and the viewer (0, 0, 1), used for the Blinn-Phong highlight.
const Vec3 kHalf = Normalize({kLight.x, kLight.y, kLight.z + 1});

// Runs f(x, y, centre) over the pixels whose centres lie in the box, clipped to the canvas.
template <typename F>
void ForBox(const Canvas& canvas, Box box, F&& f) {
    // One pixel of padding on each side reaches edge pixels whose centres lie just outside the box
    // but still get partial coverage.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            f(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

}  // namespace

Color Light(Color base, Vec3 n, float shine) {
    const float diffuse = std::max(0.0f, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z);
    const float h = std::max(0.0f, n.x * kHalf.x + n.y * kHalf.y + n.z * kHalf.z);
    const float highlight = shine * std::pow(h, 28.0f);
    // A surface facing away still keeps 0.32 of its colour; one facing the light gets 1.17, so
    // channels are clamped at 1 after the highlight is added.
    const float k = 0.32f + 0.85f * diffuse;
    return {std::min(1.0f, base.r * k + highlight), std::min(1.0f, base.g * k + highlight),
            std::min(1.0f, base.b * k + highlight), base.a};
}

// Zero-filled pixels start fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

Color Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Un-premultiplies; zero alpha returns transparent black instead of dividing by zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Alpha is clamped before scaling the channels, keeping every stored channel at or below its
    // alpha.
    const float a = Clamp01(c.a);
    p[0] = Clamp01(c.r) * a;
    p[1] = Clamp01(c.g) * a;
    p[2] = Clamp01(c.b) * a;
    p[3] = a;
}

void Canvas::Over(int x, int y, Color c, float k) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Clamp01(c.a * k);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Premultiplied source-over: source times a, plus the destination times 1 - a.
    p[0] = Clamp01(c.r) * a + p[0] * (1 - a);
    p[1] = Clamp01(c.g) * a + p[1] * (1 - a);
    p[2] = Clamp01(c.b) * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::Add(int x, int y, Color c, float k) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = Clamp01(c.a * k);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Alpha is updated first so the cap below uses the new alpha; colour is added without dimming
    // what is there, which is why each sum is capped.
    p[3] = a + p[3] * (1 - a);
    // Premultiplied colour may not exceed alpha.
    p[0] = std::min(p[3], p[0] + c.r * a);
    p[1] = std::min(p[3], p[1] + c.g * a);
    p[2] = std::min(p[3], p[2] + c.b * a);
}

void Canvas::Draw(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y) {
        for (int x = 0; x < src.width_; ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            float* d = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            for (int i = 0; i < 4; ++i)
                d[i] = s[i] + d[i] * (1 - s[3]);
        }
    }
}

Canvas Canvas::Downsample(int factor) const {
    // Integer division drops any leftover columns and rows at the right and bottom; averaging
    // premultiplied values keeps transparent samples from darkening edges.
    Canvas out(width_ / factor, height_ / factor);
    const float inv = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const float* s =
                        &px_[(static_cast<size_t>(y * factor + sy) * width_ + x * factor + sx) * 4];
                    for (int i = 0; i < 4; ++i)
                        sum[i] += s[i];
                }
            }
            float* d = &out.px_[(static_cast<size_t>(y) * out.width_ + x) * 4];
            for (int i = 0; i < 4; ++i)
                d[i] = sum[i] * inv;
        }
    }
    return out;
}

std::vector<uint32_t> Canvas::ToArgb() const {
    std::vector<uint32_t> out(static_cast<size_t>(width_) * height_);
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < out.size(); ++i) {
        const float* p = &px_[i * 4];
        const float a = p[3];
        const uint32_t ab = byte(a);
        // Pixels whose alpha rounds to byte 0 are written as 0, avoiding division by a tiny alpha.
        if (ab == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = (ab << 24) | (byte(p[0] / a) << 16) | (byte(p[1] / a) << 8) | byte(p[2] / a);
    }
    return out;
}

float Coverage(float d) {
    // One-pixel linear ramp: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives 0.
    return Clamp01(0.5f - d);
}

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity) {
    ForBox(canvas, shape.bounds, [&](int x, int y, Vec2 p) {
        const float k = Coverage(shape.distance(p));
        if (k > 0) canvas.Over(x, y, paint(p), k * opacity);
    });
}

void FillLit(Canvas& canvas, const Shape& shape, const Material& m) {
    const float cr = std::cos(m.roll);
    const float sr = std::sin(m.roll);
    ForBox(canvas, shape.bounds, [&](int x, int y, Vec2 p) {
        const float d = shape.distance(p);
        const float k = Coverage(d);
        if (k <= 0) return;
        const float e = 0.5f;
        // Central differences of the distance give a gradient pointing outward from the shape.
        const float gx = shape.distance({p.x + e, p.y}) - shape.distance({p.x - e, p.y});
        const float gy = shape.distance({p.x, p.y + e}) - shape.distance({p.x, p.y - e});
        const float gl = std::max(1e-4f, std::sqrt(gx * gx + gy * gy));
        // Near the outline the surface slopes away outward; deep inside it is flat.
        const float depth = m.bevel > 0 ? Clamp01(-d / m.bevel) : 1;
        const float slope = (1 - depth) * 1.4f;
        Vec3 n = Normalize({gx / gl * slope, gy / gl * slope, 1});
        // Turns the normal about the vertical axis by the roll angle.
        n = {n.x * cr - n.z * sr, n.y, n.z * cr + n.x * sr};
        canvas.Over(x, y, Light(m.base, n, m.shine), k);
    });
}

void Glow(Canvas& canvas, const Shape& shape, Color color, float radius, float peak, bool over) {
    ForBox(canvas, Grow(shape.bounds, radius), [&](int x, int y, Vec2 p) {
        // Pixels inside the shape count as distance 0 and get the full peak.
        const float d = std::max(0.0f, shape.distance(p));
        if (d >= radius) return;
        const float t = 1 - d / radius;
        // Quadratic falloff: radius 10 at d = 5 gives t = 0.5 and a quarter of the peak.
        const float a = peak * t * t;
        if (over) {
            canvas.Over(x, y, color, a);
            return;
        }
        // Under: what is there stays in front of the halo.
        const Color was = canvas.At(x, y);
        const Color halo = Fade(color, a);
        const float outA = was.a + halo.a * (1 - was.a);
        if (outA <= 0) return;
        const Color out{(was.r * was.a + halo.r * halo.a * (1 - was.a)) / outA,
                        (was.g * was.a + halo.g * halo.a * (1 - was.a)) / outA,
                        (was.b * was.a + halo.b * halo.a * (1 - was.a)) / outA, outA};
        canvas.Set(x, y, out);
    });
}

void AddGlow(Canvas& canvas, Vec2 centre, float radius, Color color, float strength) {
    ForBox(canvas, {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
           [&](int x, int y, Vec2 p) {
               // Cubic falloff added as light; at half the radius it gives an eighth of the
               // strength.
               const float t = 1 - Length(p - centre) / radius;
               if (t <= 0) return;
               canvas.Add(x, y, color, strength * t * t * t);
           });
}

void Stroke(Canvas& canvas, const Shape& shape, float width, const Paint& paint, float opacity) {
    const float half = width / 2;
    ForBox(canvas, Grow(shape.bounds, half), [&](int x, int y, Vec2 p) {
        // |d| - half is the distance to a band `width` wide centred on the outline.
        const float k = Coverage(std::fabs(shape.distance(p)) - half);
        if (k > 0) canvas.Over(x, y, paint(p), k * opacity);
    });
}

bool WriteCanvas(const Canvas& canvas, const std::string& path) {
    if (!fw::WritePngFile(path, canvas.Width(), canvas.Height(), canvas.ToArgb())) {
        std::fprintf(stderr, "shooter_content: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace content
