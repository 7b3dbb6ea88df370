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

// a * (256 - f) / 256 + b * f / 256 per channel, rounded: red and blue in one word's 16-bit
// lanes, alpha and green in another, so two multiplies weigh all four channels.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb =
        (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag =
        (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

bool Transparent(uint32_t texel) {
    return (texel >> 24) == 0;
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

// Div255 in both 16-bit lanes of a word at once; each lane at most 255 * 255 + 255 * 255.
uint32_t Div255Lanes(uint32_t lanes) {
    const uint32_t t = lanes + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// What the colour and alpha change: nothing, the alpha only, or everything.
enum class Tint { kNone, kAlpha, kColour };

// Blends one sampled texel into a frame pixel: the texel tinted by the colour and alpha, then
// laid over (alpha blend) or added with saturation (light blend).
template <bool kAdditive, Tint kTint>
[[gnu::always_inline]] inline void Blend(uint32_t& pixel, uint32_t texel, const PictureDraw& d) {
    if constexpr (kTint == Tint::kAlpha) {
        texel = Mul255(texel >> 24, d.a) << 24 | (texel & 0x00FFFFFFu);
    } else if constexpr (kTint == Tint::kColour) {
        texel = Mul255(texel >> 24, d.a) << 24 | Mul255(Channel(texel, 16), d.r) << 16 |
                Mul255(Channel(texel, 8), d.g) << 8 | Mul255(Channel(texel, 0), d.b);
    }
    const uint32_t sa = texel >> 24;
    if (sa == 0) return;
    const uint32_t dst = pixel;
    if constexpr (kAdditive) {
        uint32_t rb = texel & 0x00FF00FFu;
        uint32_t g = Channel(texel, 8);
        if (sa != 255) {
            rb = Div255Lanes(rb * sa);
            g = Mul255(g, sa);
        }
        rb += dst & 0x00FF00FFu;  // each lane at most 510: a carry into bit 8 means saturated
        const uint32_t over = rb & 0x01000100u;
        rb = (rb | (over - (over >> 8))) & 0x00FF00FFu;
        g = std::min(255u, g + Channel(dst, 8));
        pixel = (dst & 0xFF000000u) | rb | g << 8;
    } else if (sa == 255) {
        pixel = texel;
    } else {
        const uint32_t keep = 255 - sa;
        const uint32_t rb = Div255Lanes((texel & 0x00FF00FFu) * sa + (dst & 0x00FF00FFu) * keep);
        const uint32_t g = Div255(Channel(texel, 8) * sa + Channel(dst, 8) * keep);
        const uint32_t da = sa + Mul255(dst >> 24, keep);
        pixel = da << 24 | rb | g << 8;
    }
}

// Whether the columns read the texture one texel each, left to right from cols[0].i0: a
// picture at a whole-pixel column, unscaled across. Such rows need no horizontal weighing.
bool Straight(const std::vector<Tap>& cols) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].f != 0 || cols[i].i0 != cols[0].i0 + static_cast<int32_t>(i)) return false;
    return true;
}

// The last two texel rows weighed across the destination columns.
class AcrossRows {
  public:
    const uint32_t* Row(int32_t texelRow, const PictureDraw& d, const std::vector<Tap>& cols) {
        for (Kept& kept : kept_)
            if (kept.row == texelRow) return kept.pixels.data();
        Kept& kept = kept_[next_];
        next_ ^= 1;
        kept.row = texelRow;
        kept.pixels.resize(cols.size());
        const uint32_t* src = d.texels + static_cast<size_t>(texelRow) * d.texWidth;
        for (size_t i = 0; i < cols.size(); ++i)
            kept.pixels[i] = Mix(src[cols[i].i0], src[cols[i].i1], cols[i].f);
        return kept.pixels.data();
    }
    void Forget() {
        for (Kept& kept : kept_)
            kept.row = -1;
    }

  private:
    struct Kept {
        int32_t row = -1;
        std::vector<uint32_t> pixels;
    };
    Kept kept_[2];
    int next_ = 0;
};

template <bool kAdditive, Tint kTint>
void DrawRows(const FrameView& frame, const PictureDraw& d, const std::vector<Tap>& cols, int left,
              const std::vector<Tap>& rows, int top) {
    const int width = static_cast<int>(cols.size());
    const bool straight = Straight(cols);
    // Scratch kept between draws: the frame loop allocates nothing once it has grown.
    static thread_local AcrossRows across;
    across.Forget();
    for (size_t j = 0; j < rows.size(); ++j) {
        const Tap& ty = rows[j];
        const uint32_t* a = d.texels + static_cast<size_t>(ty.i0) * d.texWidth;
        const uint32_t* b = d.texels + static_cast<size_t>(ty.i1) * d.texWidth;
        uint32_t* out =
            frame.pixels + static_cast<size_t>(top + static_cast<int>(j)) * frame.pitch + left;
        // Transparent texels are skipped early: backdrops and sprites are mostly empty.
        if (straight) {
            a += cols[0].i0;
            b += cols[0].i0;
            if (ty.f == 0) {
                for (int i = 0; i < width; ++i)
                    if (!Transparent(a[i])) Blend<kAdditive, kTint>(out[i], a[i], d);
            } else {
                for (int i = 0; i < width; ++i)
                    if (!Transparent(a[i] | b[i]))
                        Blend<kAdditive, kTint>(out[i], Mix(a[i], b[i], ty.f), d);
            }
            continue;
        }
        // Each texel row is weighed across once and kept: the next frame row mostly reads it
        // again as its upper neighbour.
        const uint32_t* upper = across.Row(ty.i0, d, cols);
        const uint32_t* lower = across.Row(ty.i1, d, cols);
        for (int i = 0; i < width; ++i) {
            if (Transparent(upper[i] | lower[i])) continue;
            Blend<kAdditive, kTint>(out[i], Mix(upper[i], lower[i], ty.f), d);
        }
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
    const bool coloured = (d.r & d.g & d.b) != 255;
    const Tint tint = coloured ? Tint::kColour : d.a != 255 ? Tint::kAlpha : Tint::kNone;
    using Draw = void (*)(const FrameView&, const PictureDraw&, const std::vector<Tap>&, int,
                          const std::vector<Tap>&, int);
    static constexpr Draw kDraws[2][3] = {
        {DrawRows<false, Tint::kNone>, DrawRows<false, Tint::kAlpha>,
         DrawRows<false, Tint::kColour>},
        {DrawRows<true, Tint::kNone>, DrawRows<true, Tint::kAlpha>, DrawRows<true, Tint::kColour>},
    };
    kDraws[d.additive ? 1 : 0][static_cast<int>(tint)](frame, d, cols, left, rows, top);
}

}  // namespace fw::detail
