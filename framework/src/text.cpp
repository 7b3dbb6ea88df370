// The built-in font: its glyphs become one texture per renderer, drawn tinted cell by cell.
#include "fw/text.h"

#include <vector>

#include "font_glyphs.h"
#include "internal.h"
#include "pixel_grid.h"

namespace fw {

namespace {

// Every character from kFontFirstChar to kFontLastChar inclusive has a glyph, one cell each, in
// that order across the atlas.
constexpr int kGlyphCount = detail::kFontLastChar - detail::kFontFirstChar + 1;

// The texture plus the renderer generation it was made under, which AtlasFor checks before reusing
// it.
struct FontAtlas {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
};

FontAtlas g_atlas;

bool IsFontChar(char16_t c) {
    return c >= detail::kFontFirstChar && c <= detail::kFontLastChar;
}

// The glyphs side by side: glyph pixels opaque white, all others fully transparent, so tinting
// gives glyph pixels the exact drawing colour and leaves the rest alone.
SDL_Texture* AtlasFor(SDL_Renderer* renderer) {
    // A texture of an earlier renderer went with it; never touch it again.
    if (g_atlas.texture && g_atlas.generation == detail::RendererGeneration()) {
        return g_atlas.texture;
    }
    // Cleared before building, so a failed build leaves no pointer to an earlier renderer's
    // texture.
    g_atlas.texture = nullptr;
    const int width = kGlyphCount * detail::kFontCellWidth;
    const int height = detail::kFontCellHeight;
    std::vector<Uint32> pixels(static_cast<size_t>(width * height), 0u);
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        for (int row = 0; row < height; ++row) {
            const uint8_t bits = detail::kFontGlyphs[glyph][row];
            for (int col = 0; col < detail::kFontCellWidth; ++col) {
                // The row's top bit is its leftmost column; a set bit becomes opaque white at x =
                // glyph * cell width + col in the shared row.
                if (bits & (0x80u >> col)) {
                    pixels[static_cast<size_t>(row * width + glyph * detail::kFontCellWidth +
                                               col)] = 0xFFFFFFFFu;
                }
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    // On failure null comes back and nothing is stored, so the next call tries again.
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    g_atlas.texture = texture;
    g_atlas.generation = detail::RendererGeneration();
    return texture;
}

}  // namespace

void DrawText(const String& text, float x, float y) {
    SDL_Renderer* renderer = detail::Renderer();
    if (!renderer || text.Empty()) return;
    SDL_Texture* atlas = AtlasFor(renderer);
    if (!atlas) return;
    Uint8 r, g, b, a;
    // Tint, alpha and blend are set on every call because the one atlas is shared and the drawing
    // state may have changed since the last text.
    detail::CurrentModulation(r, g, b, a);
    SDL_SetTextureBlendMode(atlas, detail::CurrentSdlBlend());
    SDL_SetTextureColorMod(atlas, r, g, b);
    SDL_SetTextureAlphaMod(atlas, a);
    const int left = detail::PixelOf(x), top = detail::PixelOf(y);
    // A line wholly above or below the viewport draws nothing.
    if (top >= detail::ViewportHeight() || top <= -detail::kFontCellHeight) return;
    long pen = left;
    // Characters without a glyph take no room; those left of the viewport still move the pen, and
    // drawing stops once the pen reaches the right edge.
    for (char16_t c : text.Units()) {
        if (!IsFontChar(c)) continue;
        if (pen >= detail::ViewportWidth()) break;
        if (pen > -detail::kFontCellWidth) {
            SDL_Rect src{(c - detail::kFontFirstChar) * detail::kFontCellWidth, 0,
                         detail::kFontCellWidth, detail::kFontCellHeight};
            SDL_Rect dst{static_cast<int>(pen), top, detail::kFontCellWidth,
                         detail::kFontCellHeight};
            SDL_RenderCopy(renderer, atlas, &src, &dst);
        }
        pen += detail::kFontCellWidth;
    }
}

// Counts cells the way DrawText moves its pen, so the width matches what is drawn, and needs no
// renderer.
int TextWidth(const String& text) {
    int width = 0;
    for (char16_t c : text.Units()) {
        if (IsFontChar(c)) width += detail::kFontCellWidth;
    }
    return width;
}

// Every text is one line of one cell's height; the text itself is not looked at.
int TextHeight(const String& text) {
    (void)text;
    return detail::kFontCellHeight;
}

}  // namespace fw
