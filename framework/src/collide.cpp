// Pixel-exact overlap of two image frames: a packed-mask test and the per-pixel reference.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

bool UsableFrame(const TImage& image, int frame) {
    return frame >= 0 && frame < image.Frames() && image.width > 0 && image.height > 0;
}

bool UsableFrame(const Image& image, int frame) {
    return image && UsableFrame(*image, frame);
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

// The overlap test keeps each image's handle split into whole pixels and the edge rules its
// fraction brings, and per frame where its solid pixels can lie and its mask; made again only
// when the handle or a frame changes.
struct CollideAccess {
    using Cut = TImage::HandleCut;
    using Reach = TImage::FrameReach;
    static constexpr int64_t kFar = Reach::kFar;

    static void Refresh(const TImage& image) {
        if (image.reachStale_) Redo(image);
    }
    // Zero when frame 0's reach is made for this handle and picture and lies exactly there.
    static uint64_t NotQuick(const TImage& image) { return image.firstReach_.inexact; }
    // With the handle n + f (n whole, 0 <= f < 1) and e = pos - n, the left edge e - f lies in
    // (e - 1, e]. A pixel shows the source pixel under its centre, so source pixel 0 lands at e,
    // or at e - 1 when f >= 0.5. Edges truncate toward zero: for f >= 0.5 the first pixel is
    // cut off left of 0, for 0 < f < 0.5 the last one right of 0.
    static Cut CutOf(float handle) {
        Cut cut;
        if (!(std::fabs(handle) < 1.0e9f)) {
            cut.wide = true;
            return cut;
        }
        const double h = handle;
        auto n = static_cast<int32_t>(h);
        n -= static_cast<double>(n) > h;
        const double f = h - n;
        cut.offset = -n - (f >= 0.5);
        cut.trimLow = f >= 0.5;
        cut.trimHigh = f > 0 && f < 0.5;
        return cut;
    }
    // Solid pixels of [lo, hi) lie within [pos + first, pos + second): wide handles reach
    // everywhere (the exact test sorts them out), empty frames nowhere.
    static std::pair<int64_t, int64_t> ReachOf(const Cut& cut, int32_t lo, int32_t hi) {
        if (lo >= hi) return {kFar, -kFar};
        if (cut.wide) return {-kFar, kFar};
        return {int64_t{cut.offset} + lo, int64_t{cut.offset} + hi};
    }
    [[gnu::noinline]] static void Redo(const TImage& image) {
        image.reachStale_ = false;
        image.cutX_ = CutOf(image.handleX_);
        image.cutY_ = CutOf(image.handleY_);
        image.reaches_.resize(static_cast<size_t>(image.Frames()));
        image.reachFrames_ = static_cast<uint32_t>(image.Frames());
        for (int f = 0; f < image.Frames(); ++f) {
            const SolidBox& box = image.Solid(f);
            const auto [x0, x1] = ReachOf(image.cutX_, box.x0, box.x1);
            const auto [y0, y1] = ReachOf(image.cutY_, box.y0, box.y1);
            const bool cutX = (image.cutX_.trimLow && box.x0 == 0) ||
                              (image.cutX_.trimHigh && box.x1 == image.width);
            const bool cutY = (image.cutY_.trimLow && box.y0 == 0) ||
                              (image.cutY_.trimHigh && box.y1 == image.height);
            const bool wide = image.cutX_.wide || image.cutY_.wide;
            image.reaches_[static_cast<size_t>(f)] = {x0,
                                                      x1,
                                                      y0,
                                                      y1,
                                                      image.Mask(f).data(),
                                                      image.MaskStride(),
                                                      image.cutX_.offset,
                                                      image.cutY_.offset,
                                                      uint64_t{cutX || cutY || wide}};
        }
        image.firstReach_ = image.reaches_.empty() ? Reach{} : image.reaches_[0];
    }
    static const Cut& X(const TImage& image) { return image.cutX_; }
    static const Cut& Y(const TImage& image) { return image.cutY_; }
    static bool HasFrame(const TImage& image, int frame) {
        return static_cast<uint32_t>(frame) < image.reachFrames_;
    }
    static const Reach& ReachAt(const TImage& image, int frame) {
        return image.reaches_.data()[static_cast<uint32_t>(frame)];
    }
    // Frame 0's, kept in the image itself; an image without frames reaches nowhere.
    static const Reach& FirstReach(const TImage& image) { return image.firstReach_; }
};

namespace {

// Along one axis at scale 1: the screen pixels [lo, hi) of a frame's solid extent, and the
// screen pixel of its source pixel 0.
inline UnitPlacement SolidReach(int pos, const CollideAccess::Cut& cut, float handle, int size,
                                int32_t solidLo, int32_t solidHi) {
    if (cut.wide) [[unlikely]] {
        const UnitPlacement p = PlaceUnitWide(pos, handle, size);
        return {std::max(p.lo, p.origin + solidLo), std::min(p.hi, p.origin + solidHi), p.origin};
    }
    const int64_t origin = static_cast<int64_t>(pos) + cut.offset;
    const int64_t lo = origin + solidLo + ((origin < 0) & cut.trimLow & (solidLo == 0));
    const int64_t hi = origin + solidHi - ((origin + size > 0) & cut.trimHigh & (solidHi == size));
    return {lo, hi, origin};
}

// Two rows' words at once; the compiler maps it onto the machine's vector registers, if any.
using Words2 = uint64_t __attribute__((vector_size(16)));

inline Words2 Load2(const uint64_t* p) {
    Words2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The window two frames share, from its first row: a's words in the strip holding its first
// column, and b's in the strip where the bits under that strip start, `shift` bits in, running
// on into the next strip. The same shift holds for every strip of a. The window covers `strips`
// strips of a, from column `first` of the first to column `end` of the last (0 for all 64).
struct Window {
    const uint64_t* a;
    const uint64_t* b;
    ptrdiff_t strideA, strideB;
    int first, end;
    int strips;
    int shift;
    int rows;
};

// b's bits under a's, from its two strips under them, `shift` bits into the first.
template <typename Word>
inline Word Under(Word low, Word high, int shift) {
    // (x << 1) << (63 - shift) is x << (64 - shift), and nothing when shift is 0.
    return (low >> shift) | ((high << 1) << (63 - shift));
}

// Whether the frames meet in the window, one strip of a after another, four rows per test.
// Beside the window, and for three rows below it, one of the two frames has no solid pixel
// (the mask's empty rows count as none), so the bits read there need no mask.
inline bool WindowMeets(const Window& w) {
    const uint64_t* a = w.a;
    const uint64_t* b = w.b;
    for (int left = w.strips;;) {
        const uint64_t* high = b + w.strideB;
        for (int r = 0; r < w.rows; r += 4) {
            // The rows rarely meet, so four per branch beat an earlier exit.
            const Words2 m =
                (Load2(a + r) & Under(Load2(b + r), Load2(high + r), w.shift)) |
                (Load2(a + r + 2) & Under(Load2(b + r + 2), Load2(high + r + 2), w.shift));
            if ((m[0] | m[1]) != 0) return true;
        }
        if (--left == 0) return false;
        a += w.strideA;
        b += w.strideB;
    }
}

// The same, row by row, counting only the window's own bits: where a handle's fraction cuts
// off an edge pixel, the mask still holds it.
inline bool WindowMeetsExactly(const Window& w) {
    const uint64_t all = ~uint64_t{0};
    uint64_t keep = all << w.first;
    const uint64_t* a = w.a;
    const uint64_t* b = w.b;
    for (int left = w.strips; left > 0; --left, keep = all, a += w.strideA, b += w.strideB) {
        if (left == 1) keep &= all >> ((64 - w.end) & 63);
        for (int r = 0; r < w.rows; ++r)
            if ((a[r] & keep & Under(b[r], b[r + w.strideB], w.shift)) != 0) return true;
    }
    return false;
}

// Whether a placed dx, dy right of and below b can meet it: a lies within the span of offsets
// where b's reach meets a's. An empty frame reaches nowhere, so this also keeps the exact test
// away from it.
inline bool ReachesOverlap(const CollideAccess::Reach& ra, const CollideAccess::Reach& rb,
                           int64_t dx, int64_t dy) {
    return rb.x0 - ra.x1 < dx && dx < rb.x1 - ra.x0 && rb.y0 - ra.y1 < dy && dy < rb.y1 - ra.y0;
}

// The window of two exact reaches that overlap, with a placed dx, dy right of and below b.
inline Window WindowOf(const CollideAccess::Reach& a, const CollideAccess::Reach& b, int64_t dx,
                       int64_t dy) {
    const int64_t x0 = std::max(a.x0, b.x0 - dx), x1 = std::min(a.x1, b.x1 - dx);
    const int64_t y0 = std::max(a.y0, b.y0 - dy), y1 = std::min(a.y1, b.y1 - dy);
    const ptrdiff_t colA = x0 - a.ox, endA = x1 - a.ox;
    // b's column under a's column 0; the strip under a's first strip is -1, the empty one
    // before strip 0, when it starts left of b.
    const ptrdiff_t delta = dx + a.ox - b.ox;
    Window w;
    w.strideA = a.stride;
    w.strideB = b.stride;
    w.first = static_cast<int>(colA & 63);
    w.end = static_cast<int>(endA & 63);
    w.strips = static_cast<int>(((endA + 63) >> 6) - (colA >> 6));
    w.shift = static_cast<int>(delta & 63);
    w.rows = static_cast<int>(y1 - y0);
    w.a = a.words + (y0 - a.oy) + (colA >> 6) * w.strideA;
    w.b = b.words + (y0 + dy - b.oy) + ((colA >> 6) + (delta >> 6)) * w.strideB;
    return w;
}

// Whether the frames meet, with a placed dx, dy right of and below b. Both must be exact
// reaches that overlap.
[[gnu::noinline]] bool OverlapMeets(const CollideAccess::Reach& a, const CollideAccess::Reach& b,
                                    int64_t dx, int64_t dy) {
    return WindowMeets(WindowOf(a, b, dx, dy));
}

// Whether the frames meet in the screen window [x0, x1) x [y0, y1), which lies inside both
// frames' solid boxes; (ox, oy) is where each frame's source pixel 0 lands.
bool ScreenWindowMeets(const TImage& a, int fa, int64_t oxA, int64_t oyA, const TImage& b, int fb,
                       int64_t oxB, int64_t oyB, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
    // Both placed at the window's corner, each reaching over the whole window.
    const auto reach = [&](const TImage& image, int frame, int64_t ox, int64_t oy) {
        return CollideAccess::Reach{0,
                                    x1 - x0,
                                    0,
                                    y1 - y0,
                                    image.Mask(frame).data(),
                                    image.MaskStride(),
                                    static_cast<int32_t>(ox - x0),
                                    static_cast<int32_t>(oy - y0),
                                    0};
    };
    return WindowMeetsExactly(WindowOf(reach(a, fa, oxA, oyA), reach(b, fb, oxB, oyB), 0, 0));
}

// The exact window when a handle's fraction cuts an edge pixel off, or a handle is too large
// for the integer reaches.
[[gnu::noinline]] bool CollideUnitScale(const TImage& a, int xa, int ya, int fa, const TImage& b,
                                        int xb, int yb, int fb) {
    const SolidBox& boxA = a.Solid(fa);
    const SolidBox& boxB = b.Solid(fb);
    const UnitPlacement ax =
        SolidReach(xa, CollideAccess::X(a), a.HandleX(), a.width, boxA.x0, boxA.x1);
    const UnitPlacement bx =
        SolidReach(xb, CollideAccess::X(b), b.HandleX(), b.width, boxB.x0, boxB.x1);
    const int64_t x0 = std::max(ax.lo, bx.lo), x1 = std::min(ax.hi, bx.hi);
    if (x0 >= x1) return false;
    const UnitPlacement ay =
        SolidReach(ya, CollideAccess::Y(a), a.HandleY(), a.height, boxA.y0, boxA.y1);
    const UnitPlacement by =
        SolidReach(yb, CollideAccess::Y(b), b.HandleY(), b.height, boxB.y0, boxB.y1);
    const int64_t y0 = std::max(ay.lo, by.lo), y1 = std::min(ay.hi, by.hi);
    if (y0 >= y1) return false;
    return ScreenWindowMeets(a, fa, ax.origin, ay.origin, b, fb, bx.origin, by.origin, x0, x1, y0,
                             y1);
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
    const Span ax = PlaceSpan(xa, a.HandleX(), a.width, sx);
    const Span bx = PlaceSpan(xb, b.HandleX(), b.width, sx);
    const int64_t x0 = std::max(ax.lo, bx.lo), x1 = std::min(ax.hi, bx.hi);
    if (x0 >= x1) return false;
    const Span ay = PlaceSpan(ya, a.HandleY(), a.height, sy);
    const Span by = PlaceSpan(yb, b.HandleY(), b.height, sy);
    const int64_t y0 = std::max(ay.lo, by.lo), y1 = std::min(ay.hi, by.hi);
    if (y0 >= y1) return false;

    std::vector<std::pair<int, int>> columns, rows;
    IndexRuns(x0, x1, ax, a.width, bx, b.width, sx, columns);
    IndexRuns(y0, y1, ay, a.height, by, b.height, sy, rows);
    const uint64_t* maskA = a.Mask(fa).data();
    const uint64_t* maskB = b.Mask(fb).data();
    // Row y of column x's strip.
    const auto solid = [](const uint64_t* rowInMask, int stride, int x) {
        return (rowInMask[static_cast<size_t>(x >> 6) * stride] >> (x & 63)) & 1;
    };
    for (const auto& [rowA, rowB] : rows) {
        if (rowA < 0 || rowB < 0) continue;
        const uint64_t* ra = maskA + rowA;
        const uint64_t* rb = maskB + rowB;
        for (const auto& [colA, colB] : columns)
            if (colA >= 0 && colB >= 0 && solid(ra, a.MaskStride(), colA) &&
                solid(rb, b.MaskStride(), colB))
                return true;
    }
    return false;
}

// Every other scale, and bad frames at them.
[[gnu::noinline]] bool CollideAnyScale(const TImage& a, int x1, int y1, int frame1, const TImage& b,
                                       int x2, int y2, int frame2) {
    if (!UsableFrame(a, frame1) || !UsableFrame(b, frame2)) return false;
    const double sx = detail::State().scaleX, sy = detail::State().scaleY;
    if (sx == 0.0 || sy == 0.0 || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    return CollideScaled(a, x1, y1, frame1, b, x2, y2, frame2, sx, sy);
}

// Another scale or frame, a handle or picture changed since the last test, or an edge cut.
[[gnu::noinline]] bool CollideRare(const TImage& a, int x1, int y1, int frame1, const TImage& b,
                                   int x2, int y2, int frame2) {
    if (detail::State().scaled != 0) return CollideAnyScale(a, x1, y1, frame1, b, x2, y2, frame2);
    CollideAccess::Refresh(a);
    CollideAccess::Refresh(b);
    if (!CollideAccess::HasFrame(a, frame1) || !CollideAccess::HasFrame(b, frame2)) return false;
    const CollideAccess::Reach& ra = CollideAccess::ReachAt(a, frame1);
    const CollideAccess::Reach& rb = CollideAccess::ReachAt(b, frame2);
    const int64_t dx = int64_t{x1} - x2, dy = int64_t{y1} - y2;
    if (!ReachesOverlap(ra, rb, dx, dy)) return false;
    if ((ra.inexact | rb.inexact) == 0) return OverlapMeets(ra, rb, dx, dy);
    return CollideUnitScale(a, x1, y1, frame1, b, x2, y2, frame2);
}

}  // namespace

namespace detail {

bool CollideFirstFrames(const TImage& a, int x1, int y1, const TImage& b, int x2, int y2) {
    // Everything rare leaves by one branch, to a call that ends this one, so the common path
    // needs no frame: another scale, a changed handle or picture, an edge cut.
    if ((CollideAccess::NotQuick(a) | CollideAccess::NotQuick(b) | State().scaled) != 0)
        [[unlikely]]
        return CollideRare(a, x1, y1, 0, b, x2, y2, 0);
    // Most pairs are far apart: settle them on the reaches alone.
    const CollideAccess::Reach& ra = CollideAccess::FirstReach(a);
    const CollideAccess::Reach& rb = CollideAccess::FirstReach(b);
    const int64_t dx = int64_t{x1} - x2, dy = int64_t{y1} - y2;
    if (!ReachesOverlap(ra, rb, dx, dy)) return false;
    return OverlapMeets(ra, rb, dx, dy);
}

bool CollideFrames(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2) {
    if (!image1 || !image2) return false;
    return CollideRare(*image1, x1, y1, frame1, *image2, x2, y2, frame2);
}

}  // namespace detail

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
        spanX[k] = PlaceSpan(xs[k], images[k]->HandleX(), images[k]->width, sx);
        spanY[k] = PlaceSpan(ys[k], images[k]->HandleY(), images[k]->height, sy);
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
