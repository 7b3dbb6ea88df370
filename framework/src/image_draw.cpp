// Drawing pictures: DrawImage and TileImage, through the renderer and the picture's texture, or
// into the frame by the backend itself.
#include <cmath>

#include "backend.h"
#include "fw/draw.h"
#include "fw/image.h"
#include "image_texture.h"
#include "internal.h"
#include "pixel_grid.h"

namespace fw {

namespace {

// One frame of a picture onto the rectangle at (x, y), w by h (negative mirrors), with the
// current colour, alpha, blend and the picture's filtering.
void DrawFrameAt(TImage& image, int frame, float x, float y, float w, float h) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    detail::CurrentModulation(r, g, b, a);
    const bool filtered = (image.flags & FILTEREDIMAGE) != 0;
    detail::Backend& backend = detail::CurrentBackend();
    if (backend.DrawsPictures()) {
        detail::PictureDraw draw;
        draw.texels = image.Pixels(frame).data();
        draw.texWidth = image.width;
        draw.texHeight = image.height;
        draw.x = x;
        draw.y = y;
        draw.w = w;
        draw.h = h;
        draw.filtered = filtered;
        draw.r = r;
        draw.g = g;
        draw.b = b;
        draw.a = a;
        draw.additive = detail::State().blend == LIGHTBLEND;
        backend.DrawPicture(draw);
        return;
    }
    SDL_Texture* texture = FrameTexture(image, frame);
    if (texture == nullptr) return;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, detail::CurrentSdlBlend());
    SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_FRect dst{x, y, w, h};
    int flip = SDL_FLIP_NONE;
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(detail::Renderer(), texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(detail::Renderer(), texture, nullptr, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

bool Drawable(const Image& image, int frame) {
    return image && frame >= 0 && frame < image->Frames() && image->width > 0 &&
           image->height > 0 && detail::Renderer() != nullptr;
}

// The first grid line at or before the viewport's edge, on the GPU's 1/256-pixel grid: every
// line then is an exact float, so one tile's far edge is its neighbour's near edge.
float FirstGridLine(float origin, float step) {
    double first = std::fmod(static_cast<double>(origin), static_cast<double>(step));
    if (!std::isfinite(first)) return 0;
    if (first > 0) first -= step;
    return static_cast<float>(detail::SnapToSubpixel(first));
}

}  // namespace

void DrawImage(const Image& image, float x, float y, int frame) {
    if (!Drawable(image, frame)) return;
    const float sx = detail::State().scaleX;
    const float sy = detail::State().scaleY;
    if (sx == 0.0f || sy == 0.0f) return;
    // A negative scale mirrors the picture about its handle.
    DrawFrameAt(*image, frame, x - image->HandleX() * sx, y - image->HandleY() * sy,
                static_cast<float>(image->width) * sx, static_cast<float>(image->height) * sy);
}

void TileImage(const Image& image, float x, float y, int frame) {
    if (!Drawable(image, frame)) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    const float left = FirstGridLine(x - image->HandleX(), w);
    const float top = FirstGridLine(y - image->HandleY(), h);
    const float right = static_cast<float>(detail::ViewportWidth());
    const float bottom = static_cast<float>(detail::ViewportHeight());
    for (int row = 0; top + static_cast<float>(row) * h < bottom; ++row) {
        const float ty = top + static_cast<float>(row) * h;
        const float ty2 = top + static_cast<float>(row + 1) * h;
        for (int col = 0; left + static_cast<float>(col) * w < right; ++col) {
            const float tx = left + static_cast<float>(col) * w;
            const float tx2 = left + static_cast<float>(col + 1) * w;
            DrawFrameAt(*image, frame, tx, ty, tx2 - tx, ty2 - ty);
        }
    }
}

}  // namespace fw
