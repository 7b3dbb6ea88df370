// Pixel-exact overlap of two image frames: a packed-mask test and the per-pixel reference.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "fw/image.h"
#include "internal.h"

namespace fw {
namespace {

// Where a frame lies along one axis: the screen pixels [lo, hi) it covers, and the unrounded
// left (or top) edge that pixel centres map back from.
struct Span {
    int64_t lo = 0;
    int64_t hi = 0;
    double edge = 0;
};

Span PlaceSpan(int pos, float handle, int size, double scale) {
    Span s;
    s.edge = static_cast<double>(pos) - static_cast<double>(handle) * scale;
    const double far = s.edge + static_cast<double>(size) * scale;
    // Edges truncate toward zero; clamp far outside values to keep the integers sane.
    const auto cut = [](double v) -> int64_t {
        if (!(v >= -4.0e15)) return -4'000'000'000'000'000;  // NaN lands here too
        if (v > 4.0e15) return 4'000'000'000'000'000;
        return static_cast<int64_t>(v);
    };
    s.lo = cut(std::min(s.edge, far));
    s.hi = cut(std::max(s.edge, far));
    return s;
}

bool UsableFrame(const Image& image, int frame) {
    return image && frame >= 0 && frame < image->Frames() && image->width > 0 && image->height > 0;
}

// n (1..64) mask bits of a row starting at bit `start`.
inline uint64_t RowBits(const uint64_t* row, int stride, int64_t start, int n) {
    const auto word = static_cast<int>(start >> 6);
    const auto shift = static_cast<int>(start & 63);
    uint64_t bits = row[word] >> shift;
    if (shift != 0 && word + 1 < stride) bits |= row[word + 1] << (64 - shift);
    return n == 64 ? bits : bits & ((uint64_t{1} << n) - 1);
}

// At scale 1 a pixel's source column is the screen column minus a whole origin.
struct UnitPlacement {
    int64_t lo, hi;  // covered screen pixels, within the frame's source
    int64_t origin;  // screen pixel of source pixel 0
};

inline int64_t CeilToInt(double v) {
    const auto t = static_cast<int64_t>(v);
    return t < v ? t + 1 : t;
}

// Integer casts truncate toward zero, as the edges do; cheap enough for the early rejection.
inline UnitPlacement PlaceUnit(int pos, float handle, int size) {
    const double edge = static_cast<double>(pos) - static_cast<double>(handle);
    // A wild handle (huge, infinite, NaN) leaves the frame covering nothing.
    if (!(std::fabs(edge) < 4.0e15)) return {0, 0, 0};
    const auto lo = static_cast<int64_t>(edge);
    const auto hi = static_cast<int64_t>(edge + size);
    // floor((p + 0.5) - edge) == p - ceil(edge - 0.5)
    const int64_t origin = CeilToInt(edge - 0.5);
    return {std::max(lo, origin), std::min(hi, origin + size), origin};
}

bool CollideUnitScale(const TImage& a, int xa, int ya, int fa, const TImage& b, int xb, int yb,
                      int fb) {
    const UnitPlacement ax = PlaceUnit(xa, a.handleX, a.width);
    const UnitPlacement bx = PlaceUnit(xb, b.handleX, b.width);
    const int64_t x0 = std::max(ax.lo, bx.lo), x1 = std::min(ax.hi, bx.hi);
    if (x0 >= x1) return false;
    const UnitPlacement ay = PlaceUnit(ya, a.handleY, a.height);
    const UnitPlacement by = PlaceUnit(yb, b.handleY, b.height);
    const int64_t y0 = std::max(ay.lo, by.lo), y1 = std::min(ay.hi, by.hi);
    if (y0 >= y1) return false;

    const int strideA = a.MaskStride(), strideB = b.MaskStride();
    const uint64_t* maskA = a.Mask(fa).data();
    const uint64_t* maskB = b.Mask(fb).data();
    // Columns from here on are frame a's source columns; frame b's are d less. The overlap
    // is narrower than both frames, so everything fits in 32 bits.
    const auto d = static_cast<int32_t>(bx.origin - ax.origin);
    const auto colLo = static_cast<int32_t>(x0 - ax.origin);
    const auto colHi = static_cast<int32_t>(x1 - 1 - ax.origin);
    const MaskRowSpan* spanA = a.RowSpans(fa).data() + (y0 - ay.origin);
    const MaskRowSpan* spanB = b.RowSpans(fb).data() + (y0 - by.origin);
    const uint64_t* bitsA = maskA + (y0 - ay.origin) * strideA;
    const uint64_t* bitsB = maskB + (y0 - by.origin) * strideB;
    for (int64_t rows = y1 - y0; rows > 0; --rows) {
        // Only the columns where both rows have solid pixels need their bits compared; for
        // convex shapes this alone settles most rows.
        const int32_t lo = std::max(std::max(colLo, spanA->first), spanB->first + d);
        const int32_t hi = std::min(std::min(colHi, spanA->last), spanB->last + d);
        for (int32_t x = lo; x <= hi; x += 64) {
            const int n = std::min(64, hi - x + 1);
            if ((RowBits(bitsA, strideA, x, n) & RowBits(bitsB, strideB, x - d, n)) != 0)
                return true;
        }
        ++spanA;
        ++spanB;
        bitsA += strideA;
        bitsB += strideB;
    }
    return false;
}

// The source pixel under the centre of screen pixel p, before any range check. It never
// decreases as p grows (or never increases, for a negative scale).
inline double RawIndex(int64_t p, double edge, double scale) {
    return std::floor((static_cast<double>(p) + 0.5 - edge) / scale);
}

inline int Clip(double index, int size) {
    return index >= 0 && index < size ? static_cast<int>(index) : -1;
}

// The distinct pairs of source indices (-1 outside a frame) that the screen pixels [lo, hi)
// map to in frames a and b. A scaled frame repeats each source pixel over many screen pixels,
// so each run is skipped by galloping search instead of pixel by pixel.
void IndexRuns(int64_t lo, int64_t hi, const Span& a, int sizeA, const Span& b, int sizeB,
               double scale, std::vector<std::pair<int, int>>& out) {
    out.clear();
    int64_t p = lo;
    while (p < hi) {
        const double ra = RawIndex(p, a.edge, scale), rb = RawIndex(p, b.edge, scale);
        out.emplace_back(Clip(ra, sizeA), Clip(rb, sizeB));
        const auto same = [&](int64_t q) {
            return q < hi && RawIndex(q, a.edge, scale) == ra && RawIndex(q, b.edge, scale) == rb;
        };
        int64_t last = p, step = 1;
        while (same(last + step)) {
            last += step;
            step *= 2;
        }
        while (step > 1) {
            step /= 2;
            if (same(last + step)) last += step;
        }
        p = last + 1;
    }
}

bool CollideScaled(const TImage& a, int xa, int ya, int fa, const TImage& b, int xb, int yb, int fb,
                   double sx, double sy) {
    const Span ax = PlaceSpan(xa, a.handleX, a.width, sx);
    const Span bx = PlaceSpan(xb, b.handleX, b.width, sx);
    const int64_t x0 = std::max(ax.lo, bx.lo), x1 = std::min(ax.hi, bx.hi);
    if (x0 >= x1) return false;
    const Span ay = PlaceSpan(ya, a.handleY, a.height, sy);
    const Span by = PlaceSpan(yb, b.handleY, b.height, sy);
    const int64_t y0 = std::max(ay.lo, by.lo), y1 = std::min(ay.hi, by.hi);
    if (y0 >= y1) return false;

    std::vector<std::pair<int, int>> columns, rows;
    IndexRuns(x0, x1, ax, a.width, bx, b.width, sx, columns);
    IndexRuns(y0, y1, ay, a.height, by, b.height, sy, rows);
    const uint64_t* maskA = a.Mask(fa).data();
    const uint64_t* maskB = b.Mask(fb).data();
    const int strideA = a.MaskStride(), strideB = b.MaskStride();
    const auto solid = [](const uint64_t* row, int x) { return (row[x >> 6] >> (x & 63)) & 1; };
    for (const auto& [rowA, rowB] : rows) {
        if (rowA < 0 || rowB < 0) continue;
        const uint64_t* ra = maskA + static_cast<size_t>(rowA) * strideA;
        const uint64_t* rb = maskB + static_cast<size_t>(rowB) * strideB;
        for (const auto& [colA, colB] : columns)
            if (colA >= 0 && colB >= 0 && solid(ra, colA) && solid(rb, colB)) return true;
    }
    return false;
}

}  // namespace

bool ImagesCollide(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2) {
    if (!UsableFrame(image1, frame1) || !UsableFrame(image2, frame2)) return false;
    const double sx = detail::State().scaleX, sy = detail::State().scaleY;
    if (sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    if (sx == 1.0 && sy == 1.0)
        return CollideUnitScale(*image1, x1, y1, frame1, *image2, x2, y2, frame2);
    return CollideScaled(*image1, x1, y1, frame1, *image2, x2, y2, frame2, sx, sy);
}

bool ImagesCollideReference(const Image& image1, int x1, int y1, int frame1, const Image& image2,
                            int x2, int y2, int frame2) {
    if (!UsableFrame(image1, frame1) || !UsableFrame(image2, frame2)) return false;
    const double sx = detail::State().scaleX, sy = detail::State().scaleY;
    if (sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    const TImage* images[2] = {image1.get(), image2.get()};
    const int frames[2] = {frame1, frame2};
    const int xs[2] = {x1, x2};
    const int ys[2] = {y1, y2};
    Span spanX[2], spanY[2];
    for (int k = 0; k < 2; ++k) {
        spanX[k] = PlaceSpan(xs[k], images[k]->handleX, images[k]->width, sx);
        spanY[k] = PlaceSpan(ys[k], images[k]->handleY, images[k]->height, sy);
    }
    // Whether frame k has a solid pixel under the centre of screen pixel (px, py).
    const auto solidAt = [&](int k, int64_t px, int64_t py) {
        if (px < spanX[k].lo || px >= spanX[k].hi || py < spanY[k].lo || py >= spanY[k].hi)
            return false;
        const double u = std::floor((static_cast<double>(px) + 0.5 - spanX[k].edge) / sx);
        const double v = std::floor((static_cast<double>(py) + 0.5 - spanY[k].edge) / sy);
        const TImage& img = *images[k];
        if (u < 0 || v < 0 || u >= img.width || v >= img.height) return false;
        const uint32_t argb =
            img.Pixels(frames[k])[static_cast<size_t>(v) * img.width + static_cast<size_t>(u)];
        return (argb >> 24) >= 128;
    };
    const int64_t xlo = std::max(spanX[0].lo, spanX[1].lo),
                  xhi = std::min(spanX[0].hi, spanX[1].hi);
    const int64_t ylo = std::max(spanY[0].lo, spanY[1].lo),
                  yhi = std::min(spanY[0].hi, spanY[1].hi);
    for (int64_t py = ylo; py < yhi; ++py)
        for (int64_t px = xlo; px < xhi; ++px)
            if (solidAt(0, px, py) && solidAt(1, px, py)) return true;
    return false;
}

}  // namespace fw
