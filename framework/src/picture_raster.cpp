// The CPU picture rasteriser: a plain loop over the destination pixels the picture covers.
#include "picture_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw::detail {

namespace {

// Where a destination pixel samples along one axis: two texel indices and the weight of the
// second in 1/256 (0 when the sample falls on one texel, or when not filtering).
struct Tap {
    int32_t i0;
    int32_t i1;
    uint32_t f;
};

// The GPU places rectangle edges on a grid of 1/256 pixel; so do we, so that an edge near a
// pixel centre falls on the same side of it.
double SnapToSubpixel(double v) {
    return std::round(v * 256.0) / 256.0;
}

// Pixels along one axis whose centres lie inside [from, to]. A centre exactly on an edge
// belongs to one side only, as on the window: across, the left edge's pixel is covered and the
// right edge's is not; down, the bottom edge's is and the top edge's is not (GL's rule with its
// y axis upward). So rectangles sharing an edge never overlap or leave a gap.
void CoveredPixels(double from, double to, int limit, bool nearEdgeIn, int& first, int& end) {
    auto pixel = [limit, nearEdgeIn](double edge) {
        const double centre = SnapToSubpixel(edge) - 0.5;
        const double c = nearEdgeIn ? std::ceil(centre) : std::floor(centre) + 1;
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(limit)));
    };
    first = pixel(from);
    end = pixel(to);
}

// The taps of pixels [first, end) for a rectangle side from origin, size long (positive), over
// a texture side of n texels; mirror reads the texture backwards.
void AxisTaps(int first, int end, double origin, double size, int n, bool mirror, bool filtered,
              std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(std::max(end - first, 0)));
    const double texelsPerPixel = static_cast<double>(n) / size;
    for (int p = first; p < end; ++p) {
        double u = (p + 0.5 - origin) * texelsPerPixel;
        if (mirror) u = n - u;
        Tap tap{};
        if (filtered) {
            // Texel centres sit at half-integers; between two, weigh them by distance.
            const double s = u - 0.5;
            const double whole = std::floor(s);
            int32_t i = static_cast<int32_t>(std::clamp(whole, -1.0, static_cast<double>(n)));
            auto f = static_cast<uint32_t>(std::lround((s - whole) * 256.0));
            if (f == 256) {
                ++i;
                f = 0;
            }
            tap.i0 = std::clamp(i, 0, n - 1);
            tap.i1 = std::clamp(i + 1, 0, n - 1);
            tap.f = tap.i0 == tap.i1 ? 0 : f;
        } else {
            const double whole = std::clamp(std::floor(u), 0.0, static_cast<double>(n - 1));
            tap.i0 = tap.i1 = static_cast<int32_t>(whole);
            tap.f = 0;
        }
        taps[static_cast<size_t>(p - first)] = tap;
    }
}

// Four 8-bit channels spread into 16-bit lanes of one word (B, R, G, A from the low end), so
// one multiply weighs all four.
uint64_t Spread(uint32_t argb) {
    return (argb & 0x00FF00FFu) | (static_cast<uint64_t>(argb & 0xFF00FF00u) << 24);
}

// Lanes holding value * 256 back to rounded 8-bit values.
uint64_t RoundLanes(uint64_t lanes) {
    return ((lanes + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
}

uint32_t Pack(uint64_t lanes) {
    return static_cast<uint32_t>((lanes & 0x00FF00FFu) | ((lanes >> 24) & 0xFF00FF00u));
}

uint64_t Mix(uint64_t a, uint64_t b, uint32_t f) {
    return a * (256 - f) + b * f;
}

// The filtered texel between rows a and b.
uint32_t Sample(const uint32_t* a, const uint32_t* b, const Tap& tx, uint32_t fy) {
    if ((tx.f | fy) == 0) return a[tx.i0];
    if (fy == 0) return Pack(RoundLanes(Mix(Spread(a[tx.i0]), Spread(a[tx.i1]), tx.f)));
    if (tx.f == 0) return Pack(RoundLanes(Mix(Spread(a[tx.i0]), Spread(b[tx.i0]), fy)));
    const uint64_t top = RoundLanes(Mix(Spread(a[tx.i0]), Spread(a[tx.i1]), tx.f));
    const uint64_t bottom = RoundLanes(Mix(Spread(b[tx.i0]), Spread(b[tx.i1]), tx.f));
    return Pack(RoundLanes(Mix(top, bottom, fy)));
}

// x / 255 rounded to the nearest, exact for 0 <= x <= 65535.
uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

uint32_t Mul255(uint32_t a, uint32_t b) {
    return Div255(a * b);
}

uint32_t Channel(uint32_t argb, int shift) {
    return (argb >> shift) & 255u;
}

// Blends one sampled texel into a frame pixel.
template <bool kAdditive, bool kTinted>
void Blend(uint32_t& pixel, uint32_t texel, const PictureDraw& d) {
    uint32_t sa = texel >> 24;
    uint32_t sr = Channel(texel, 16), sg = Channel(texel, 8), sb = Channel(texel, 0);
    if constexpr (kTinted) {
        sa = Mul255(sa, d.a);
        sr = Mul255(sr, d.r);
        sg = Mul255(sg, d.g);
        sb = Mul255(sb, d.b);
    }
    if (sa == 0) return;
    const uint32_t dst = pixel;
    uint32_t dr = Channel(dst, 16), dg = Channel(dst, 8), db = Channel(dst, 0);
    uint32_t da = dst >> 24;
    if constexpr (kAdditive) {
        dr = std::min(255u, dr + Mul255(sr, sa));
        dg = std::min(255u, dg + Mul255(sg, sa));
        db = std::min(255u, db + Mul255(sb, sa));
    } else if (sa == 255) {
        dr = sr, dg = sg, db = sb, da = 255;
    } else {
        const uint32_t keep = 255 - sa;
        dr = Div255(sr * sa + dr * keep);
        dg = Div255(sg * sa + dg * keep);
        db = Div255(sb * sa + db * keep);
        da = sa + Mul255(da, keep);
    }
    pixel = da << 24 | dr << 16 | dg << 8 | db;
}

template <bool kAdditive, bool kTinted>
void DrawRows(const FrameView& frame, const PictureDraw& d, const std::vector<Tap>& cols, int left,
              const std::vector<Tap>& rows, int top) {
    const int width = static_cast<int>(cols.size());
    for (size_t j = 0; j < rows.size(); ++j) {
        const Tap& ty = rows[j];
        const uint32_t* a = d.texels + static_cast<size_t>(ty.i0) * d.texWidth;
        const uint32_t* b = d.texels + static_cast<size_t>(ty.i1) * d.texWidth;
        uint32_t* out =
            frame.pixels + static_cast<size_t>(top + static_cast<int>(j)) * frame.pitch + left;
        for (int i = 0; i < width; ++i)
            Blend<kAdditive, kTinted>(out[i], Sample(a, b, cols[static_cast<size_t>(i)], ty.f), d);
    }
}

}  // namespace

void RasterisePicture(const FrameView& frame, const PictureDraw& d) {
    if (d.texels == nullptr || d.texWidth <= 0 || d.texHeight <= 0) return;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.w) || !std::isfinite(d.h))
        return;
    if (d.w == 0 || d.h == 0 || (d.a == 0)) return;
    const double x0 = std::min<double>(d.x, static_cast<double>(d.x) + d.w);
    const double y0 = std::min<double>(d.y, static_cast<double>(d.y) + d.h);
    const double w = std::fabs(static_cast<double>(d.w));
    const double h = std::fabs(static_cast<double>(d.h));
    int left = 0, right = 0, top = 0, bottom = 0;
    CoveredPixels(x0, x0 + w, frame.width, true, left, right);
    CoveredPixels(y0, y0 + h, frame.height, false, top, bottom);
    if (left >= right || top >= bottom) return;
    // Scratch kept between draws: the frame loop allocates nothing once they have grown.
    static thread_local std::vector<Tap> cols, rows;
    AxisTaps(left, right, x0, w, d.texWidth, d.w < 0, d.filtered, cols);
    AxisTaps(top, bottom, y0, h, d.texHeight, d.h < 0, d.filtered, rows);
    const bool tinted = (d.r & d.g & d.b & d.a) != 255;
    if (d.additive) {
        if (tinted)
            DrawRows<true, true>(frame, d, cols, left, rows, top);
        else
            DrawRows<true, false>(frame, d, cols, left, rows, top);
    } else {
        if (tinted)
            DrawRows<false, true>(frame, d, cols, left, rows, top);
        else
            DrawRows<false, false>(frame, d, cols, left, rows, top);
    }
}

}  // namespace fw::detail
