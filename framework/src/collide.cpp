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

// At scale 1, where a frame lies along one axis: the screen pixels [lo, hi) it covers, within
// its source, and the screen pixel of source pixel 0.
struct UnitPlacement {
    int64_t lo, hi;
    int64_t origin;
};

inline int64_t CeilToInt(double v) {
    const auto t = static_cast<int64_t>(v);
    return t < v ? t + 1 : t;
}

// The double route, for handles too large for the integer one. A wild handle (huge, infinite,
// NaN) leaves the frame covering nothing.
UnitPlacement PlaceUnitWide(int pos, float handle, int size) {
    const double edge = static_cast<double>(pos) - static_cast<double>(handle);
    if (!(std::fabs(edge) < 4.0e15)) return {0, 0, 0};
    const auto lo = static_cast<int64_t>(edge);
    const auto hi = static_cast<int64_t>(edge + size);
    // floor((p + 0.5) - edge) == p - ceil(edge - 0.5)
    const int64_t origin = CeilToInt(edge - 0.5);
    return {std::max(lo, origin), std::min(hi, origin + size), origin};
}

}  // namespace

// The overlap test keeps each image's handle split into whole pixels and a kind of fraction.
struct CollideAccess {
    enum Kind : int32_t { kWhole, kBelowHalf, kHalfOrMore, kWide };
    using Cut = TImage::HandleCut;
    static const Cut& Split(Cut& cut, float handle) {
        // A NaN handle never matches, and is redone (as wide) every time.
        if (!(handle == cut.handle)) [[unlikely]]
            Redo(cut, handle);
        return cut;
    }
    [[gnu::noinline]] static void Redo(Cut& cut, float handle) {
        cut.handle = handle;
        if (!(std::fabs(handle) < 1.0e9f)) {
            cut.kind = kWide;
            return;
        }
        const double h = handle;
        auto n = static_cast<int32_t>(h);
        n -= static_cast<double>(n) > h;
        const double f = h - n;
        cut.whole = n;
        cut.kind = f == 0 ? kWhole : f < 0.5 ? kBelowHalf : kHalfOrMore;
    }
    static const Cut& X(const TImage& image) { return Split(image.cutX_, image.handleX); }
    static const Cut& Y(const TImage& image) { return Split(image.cutY_, image.handleY); }
    // Whether the image has the frame; the cheapest reading of the frame count.
    static bool HasFrame(const TImage& image, int frame) {
        return static_cast<size_t>(static_cast<unsigned>(frame)) < image.solids_.size();
    }
};

namespace {

// Edges truncate toward zero and a screen pixel shows the source pixel under its centre. With
// the handle n + f (n whole, 0 <= f < 1) and e = pos - n, the left edge e - f lies in
// (e - 1, e] and both follow in integers.
inline UnitPlacement PlaceUnit(int pos, const CollideAccess::Cut& cut, int size) {
    const int64_t e = static_cast<int64_t>(pos) - cut.whole;
    switch (cut.kind) {
        case CollideAccess::kWhole:
            return {e, e + size, e};
        case CollideAccess::kWide:
            return PlaceUnitWide(pos, cut.handle, size);
        default: {
            const int64_t lo = e - (e >= 1), hi = e + size - (e + size >= 1);
            const int64_t origin = e - (cut.kind == CollideAccess::kHalfOrMore);
            return {std::max(lo, origin), std::min(hi, origin + size), origin};
        }
    }
}

// Whether any of `rows` rows meet: a's strip words against b's bits under them, which start
// `shift` bits into the `low` strip and run on into the `high` one. Only the `keep` bits count.
inline bool StripRowsMeet(const uint64_t* a, const uint64_t* low, const uint64_t* high, int shift,
                          uint64_t keep, int rows) {
    // (x << 1) << (63 - shift) is x << (64 - shift), and nothing when shift is 0.
    const int up = 63 - shift;
    const auto meet = [&](int r) { return a[r] & ((low[r] >> shift) | ((high[r] << 1) << up)); };
    int r = 0;
    // Blocks of rows OR'd together take one branch each.
    constexpr int kBlock = 8;
    for (; r + kBlock <= rows; r += kBlock) {
        uint64_t any = 0;
        for (int k = 0; k < kBlock; ++k)
            any |= meet(r + k);
        if ((any & keep) != 0) return true;
    }
    uint64_t any = 0;
    for (; r < rows; ++r)
        any |= meet(r);
    return (any & keep) != 0;
}

// One frame's mask, with the columns and rows of the overlap in its own source pixels.
struct MaskWindow {
    const uint64_t* words;
    int height;  // words per strip
    int strips;
    int colLo, colHi;  // [colLo, colHi)
    int row;           // first row
};

// Strips of `a` in the window, each against the one or two strips of `b` under it.
[[gnu::noinline]] bool StripsMeet(const MaskWindow& a, const MaskWindow& b, int rows) {
    const int d = b.colLo - a.colLo;  // b's column under a's column c is c + d
    for (int s = a.colLo >> 6, last = (a.colHi - 1) >> 6; s <= last; ++s) {
        const int base = s * 64;
        const int first = std::max(a.colLo, base) - base, end = std::min(a.colHi, base + 64) - base;
        const uint64_t keep = (~uint64_t{0} << first) & (~uint64_t{0} >> (64 - end));
        const int start = base + d;
        const int t = start >> 6;
        // Bits drawn from a strip outside b land only outside `keep`, so any strip will do.
        const int low = std::clamp(t, 0, b.strips - 1), high = std::clamp(t + 1, 0, b.strips - 1);
        const uint64_t* bWords = b.words + b.row;
        if (StripRowsMeet(a.words + static_cast<size_t>(s) * a.height + a.row,
                          bWords + static_cast<size_t>(low) * b.height,
                          bWords + static_cast<size_t>(high) * b.height, start & 63, keep, rows))
            return true;
    }
    return false;
}

inline bool CollideUnitScale(const TImage& a, int xa, int ya, int fa, const TImage& b, int xb,
                             int yb, int fb) {
    // Only the solid boxes can meet: that rejects most pairs before any mask word is read.
    const SolidBox& boxA = a.Solid(fa);
    const SolidBox& boxB = b.Solid(fb);
    const UnitPlacement ax = PlaceUnit(xa, CollideAccess::X(a), a.width);
    const UnitPlacement bx = PlaceUnit(xb, CollideAccess::X(b), b.width);
    const int64_t x0 =
        std::max(std::max(ax.lo, ax.origin + boxA.x0), std::max(bx.lo, bx.origin + boxB.x0));
    const int64_t x1 =
        std::min(std::min(ax.hi, ax.origin + boxA.x1), std::min(bx.hi, bx.origin + boxB.x1));
    if (x0 >= x1) return false;
    const UnitPlacement ay = PlaceUnit(ya, CollideAccess::Y(a), a.height);
    const UnitPlacement by = PlaceUnit(yb, CollideAccess::Y(b), b.height);
    const int64_t y0 =
        std::max(std::max(ay.lo, ay.origin + boxA.y0), std::max(by.lo, by.origin + boxB.y0));
    const int64_t y1 =
        std::min(std::min(ay.hi, ay.origin + boxA.y1), std::min(by.hi, by.origin + boxB.y1));
    if (y0 >= y1) return false;

    // The window lies inside both frames, so its source columns and rows fit in 32 bits.
    const MaskWindow wa{a.Mask(fa).data(),
                        a.height,
                        a.MaskStrips(),
                        static_cast<int>(x0 - ax.origin),
                        static_cast<int>(x1 - ax.origin),
                        static_cast<int>(y0 - ay.origin)};
    const MaskWindow wb{b.Mask(fb).data(),
                        b.height,
                        b.MaskStrips(),
                        static_cast<int>(x0 - bx.origin),
                        static_cast<int>(x1 - bx.origin),
                        static_cast<int>(y0 - by.origin)};
    // Walk the frame whose strips the window crosses fewer of.
    const auto crossed = [](const MaskWindow& w) { return ((w.colHi - 1) >> 6) - (w.colLo >> 6); };
    const int rows = static_cast<int>(y1 - y0);
    return crossed(wa) <= crossed(wb) ? StripsMeet(wa, wb, rows) : StripsMeet(wb, wa, rows);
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

[[gnu::noinline]] bool CollideScaled(const TImage& a, int xa, int ya, int fa, const TImage& b,
                                     int xb, int yb, int fb, double sx, double sy) {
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
    // Row y of column x's strip.
    const auto solid = [](const uint64_t* rowInMask, int height, int x) {
        return (rowInMask[static_cast<size_t>(x >> 6) * height] >> (x & 63)) & 1;
    };
    for (const auto& [rowA, rowB] : rows) {
        if (rowA < 0 || rowB < 0) continue;
        const uint64_t* ra = maskA + rowA;
        const uint64_t* rb = maskB + rowB;
        for (const auto& [colA, colB] : columns)
            if (colA >= 0 && colB >= 0 && solid(ra, a.height, colA) && solid(rb, b.height, colB))
                return true;
    }
    return false;
}

}  // namespace

bool ImagesCollide(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2) {
    const TImage* a = image1.get();
    const TImage* b = image2.get();
    if (!a || !b || !CollideAccess::HasFrame(*a, frame1) || !CollideAccess::HasFrame(*b, frame2))
        return false;
    const detail::DrawState& state = detail::State();
    // An empty frame has an empty solid box, so scale 1 needs no size checks.
    if (state.scaleX == 1.0f && state.scaleY == 1.0f) [[likely]]
        return CollideUnitScale(*a, x1, y1, frame1, *b, x2, y2, frame2);
    if (!UsableFrame(image1, frame1) || !UsableFrame(image2, frame2)) return false;
    const double sx = state.scaleX, sy = state.scaleY;
    if (sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    return CollideScaled(*a, x1, y1, frame1, *b, x2, y2, frame2, sx, sy);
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
