// The CPU picture rasteriser: a plain loop over the destination pixels the picture covers.
#include "picture_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pixel_grid.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::detail {

namespace {

// Where a destination pixel samples along one axis: two texel indices and the weight of the
// second in 1/256 (0 when the sample falls on one texel, or when not filtering).
struct Tap {
    int32_t i0;
    int32_t i1;
    uint32_t f;
};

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

#if defined(__SSE2__)
// Four pixels of a row not tinted in colour at once, with the same arithmetic as Mix and Blend in
// 16-bit lanes, so the result is the scalar one exactly. Alpha blending needs no branch: with the
// texel's alpha lane set to 255, (255 * sa + da * (255 - sa)) / 255 is the blended alpha.
template <bool kAdditive, bool kAlphaTint>
int BlendFour(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t f, int width,
              uint32_t alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i keepWeight = _mm_set1_epi16(static_cast<short>(256 - f));
    const __m128i weight = _mm_set1_epi16(static_cast<short>(f));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i all = _mm_set1_epi16(255);
    // Per pixel, ones in the colour lanes and none in the alpha lane.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto div255 = [&](__m128i x) {
        const __m128i t = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    auto mix = [&](__m128i a, __m128i b) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keepWeight), _mm_mullo_epi16(b, weight)),
                          half),
            8);
    };
    auto alphaOf = [](__m128i px) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)),
                                   _MM_SHUFFLE(3, 3, 3, 3));
    };
    const __m128i tint = _mm_set1_epi16(static_cast<short>(alpha));
    auto two = [&](__m128i texel, __m128i dst) {
        __m128i sa = alphaOf(texel);
        if constexpr (kAlphaTint) sa = div255(_mm_mullo_epi16(sa, tint));
        if constexpr (kAdditive) {
            return _mm_and_si128(div255(_mm_mullo_epi16(texel, sa)), colourLanes);
        } else {
            const __m128i src = _mm_or_si128(_mm_and_si128(texel, colourLanes), alphaLanes);
            return div255(_mm_add_epi16(_mm_mullo_epi16(src, sa),
                                        _mm_mullo_epi16(dst, _mm_sub_epi16(all, sa))));
        }
    };
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(a, b), alphaBits), zero);
        if (_mm_movemask_epi8(none) == 0xFFFF) continue;
        __m128i* where = reinterpret_cast<__m128i*>(out + i);
        const __m128i dst = _mm_loadu_si128(where);
        const __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
        const __m128i result = _mm_packus_epi16(two(lo, dlo), two(hi, dhi));
        _mm_storeu_si128(where, kAdditive ? _mm_adds_epu8(dst, result) : result);
    }
    return i;
}
#endif

// One frame row from two texel rows already weighed across, blended by vertical weight f.
template <bool kAdditive, Tint kTint>
void BlendRow(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t f, int width,
              const PictureDraw& d) {
    int i = 0;
#if defined(__SSE2__)
    if constexpr (kTint != Tint::kColour)
        i = BlendFour<kAdditive, kTint == Tint::kAlpha>(out, upper, lower, f, width, d.a);
#endif
    // Transparent texels are skipped early: backdrops and sprites are mostly empty.
    for (; i < width; ++i) {
        if (Transparent(upper[i] | lower[i])) continue;
        Blend<kAdditive, kTint>(out[i], f == 0 ? upper[i] : Mix(upper[i], lower[i], f), d);
    }
}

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
        uint32_t* out =
            frame.pixels + static_cast<size_t>(top + static_cast<int>(j)) * frame.pitch + left;
        if (straight) {
            const uint32_t* a = d.texels + static_cast<size_t>(ty.i0) * d.texWidth + cols[0].i0;
            const uint32_t* b = d.texels + static_cast<size_t>(ty.i1) * d.texWidth + cols[0].i0;
            BlendRow<kAdditive, kTint>(out, a, b, ty.f, width, d);
            continue;
        }
        // Each texel row is weighed across once and kept: the next frame row mostly reads it
        // again as its upper neighbour.
        const uint32_t* upper = across.Row(ty.i0, d, cols);
        const uint32_t* lower = across.Row(ty.i1, d, cols);
        BlendRow<kAdditive, kTint>(out, upper, lower, ty.f, width, d);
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
