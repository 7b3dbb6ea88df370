// A small raster toolkit: a float RGBA canvas, anti-aliased shapes from signed distances,
// gradients, bevel lighting, soft glow and compositing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

// A point or direction in pixels (y grows downward).
struct Vec2 {
    float x = 0;
    float y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);

// A direction in space: x right, y down, z toward the viewer.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
Vec3 Normalize(Vec3 v);

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};
// A colour from 0..255 channels.
Color Rgb(int r, int g, int b, float a = 1);
// Linear blend from a (t = 0) to b (t = 1), alpha included.
Color Mix(Color a, Color b, float t);
// The same colour with its alpha multiplied by k.
Color Fade(Color c, float k);
// The colour channels multiplied by k, alpha kept.
Color Tone(Color c, float k);

float Clamp01(float v);
float Smoothstep(float edge0, float edge1, float v);

// An axis-aligned box: from (x0, y0) up to (x1, y1).
struct Box {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};
Box Grow(Box b, float d);
Box Join(Box a, Box b);

// A shape: the signed distance to its outline (negative inside) and a box around it.
struct Shape {
    std::function<float(Vec2)> distance;
    Box bounds;
};
Shape Circle(Vec2 centre, float radius);
// An ellipse; the distance is approximate but exact enough at the outline for edges.
Shape Ellipse(Vec2 centre, float rx, float ry);
// A segment with round ends, `radius` thick on each side: a capsule.
Shape Segment(Vec2 a, Vec2 b, float radius);
// A closed polygon, any winding, even-odd inside.
Shape Polygon(std::vector<Vec2> points);
// A box with rounded corners.
Shape RoundRect(Box box, float radius);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// a without b.
Shape Subtract(Shape a, Shape b);
// The shape grown outward by d (shrunk for negative d).
Shape Offset(Shape s, float d);

// A paint: the colour of a filled pixel at a point.
using Paint = std::function<Color(Vec2)>;
// One stop of a gradient: position 0..1 and colour.
struct Stop {
    float t;
    Color color;
};
Paint Solid(Color c);
// Colour along the line from a (0) to b (1), clamped beyond.
Paint Linear(Vec2 a, Vec2 b, std::vector<Stop> stops);
// Colour by distance from the centre, 0 there and 1 at `radius`.
Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops);
// The colour of a gradient at t.
Color StopsAt(const std::vector<Stop>& stops, float t);

// A surface lit from the top-left: colour, bevel width in pixels, shine, and a roll of the
// whole surface about the vertical axis in radians (positive turns it to face left).
struct Material {
    Color base;
    float bevel = 3;
    float shine = 0.4f;
    float roll = 0;
};
// The colour of a surface with normal n under the shared light.
Color Light(Color base, Vec3 n, float shine);

// A picture being drawn: premultiplied float RGBA pixels.
class Canvas {
  public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Straight-alpha colour of a pixel; transparent outside.
    Color At(int x, int y) const;
    // Sets a pixel, straight alpha.
    void Set(int x, int y, Color c);
    // Source-over of colour c at coverage k.
    void Over(int x, int y, Color c, float k);
    // Adds colour c at coverage k (light that adds up); alpha grows as for source-over.
    void Add(int x, int y, Color c, float k);
    // Source-over of a whole canvas with its top-left corner at (dx, dy).
    void Draw(const Canvas& src, int dx, int dy);
    // A canvas `factor` times smaller, each pixel the mean of a factor x factor block.
    Canvas Downsample(int factor) const;
    // Pixels as 0xAARRGGBB, straight alpha, rounded.
    std::vector<uint32_t> ToArgb() const;

  private:
    int width_;
    int height_;
    std::vector<float> px_;  // r, g, b, a premultiplied
};

// Coverage of a pixel whose centre lies at signed distance d from an outline.
float Coverage(float d);
// Fills a shape, its edge anti-aliased.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity = 1);
// Fills a shape lit as a bevelled surface.
void FillLit(Canvas& canvas, const Shape& shape, const Material& material);
// A soft halo around a shape: alpha falls from `peak` at the outline over `radius` pixels.
// Drawn under what is there already unless `over` is set.
void Glow(Canvas& canvas, const Shape& shape, Color color, float radius, float peak,
          bool over = false);
// Adds a round glow of light: full at the centre, fading to nothing at `radius`.
void AddGlow(Canvas& canvas, Vec2 centre, float radius, Color color, float strength);
// Draws a shape's outline as a line `width` pixels wide.
void Stroke(Canvas& canvas, const Shape& shape, float width, const Paint& paint, float opacity = 1);

// Writes a canvas as a PNG with alpha; false with a message on standard error when it cannot.
bool WriteCanvas(const Canvas& canvas, const std::string& path);

}  // namespace content
