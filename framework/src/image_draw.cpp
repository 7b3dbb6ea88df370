// Drawing pictures through the renderer: textures made on first draw, DrawImage and TileImage.
#include <cmath>

#include "fw/image.h"
#include "image_texture.h"
#include "internal.h"

namespace fw {

ImageTexture::~ImageTexture() {
    // A texture of an older renderer went with it; destroying it again would be a double free.
    if (texture != nullptr && detail::Renderer() != nullptr &&
        generation == detail::RendererGeneration())
        SDL_DestroyTexture(texture);
}

SDL_Texture* FrameTexture(TImage& image, int frame) {
    SDL_Renderer* renderer = detail::Renderer();
    if (renderer == nullptr || frame < 0 || frame >= image.Frames()) return nullptr;
    std::unique_ptr<ImageTexture>& slot = ImageTextureAccess::Slot(image, frame);
    const uint64_t generation = detail::RendererGeneration();
    if (slot && slot->generation != generation) slot.reset();
    if (!slot) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        if (texture == nullptr) return nullptr;
        slot = std::make_unique<ImageTexture>();
        slot->texture = texture;
        slot->generation = generation;
        slot->stale = true;
    }
    if (slot->stale) {
        if (SDL_UpdateTexture(slot->texture, nullptr, image.Pixels(frame).data(),
                              image.width * 4) != 0)
            return nullptr;
        slot->stale = false;
    }
    return slot->texture;
}

namespace {

// The texture of a frame with the current colour, alpha, blend and filtering applied.
SDL_Texture* PreparedTexture(const Image& image, int frame) {
    if (!image || frame < 0 || frame >= image->Frames() || image->width <= 0 || image->height <= 0)
        return nullptr;
    SDL_Texture* texture = FrameTexture(*image, frame);
    if (texture == nullptr) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    detail::CurrentModulation(r, g, b, a);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, detail::CurrentSdlBlend());
    SDL_SetTextureScaleMode(
        texture, (image->flags & FILTEREDIMAGE) != 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

void DrawImage(const Image& image, float x, float y, int frame) {
    SDL_Texture* texture = PreparedTexture(image, frame);
    if (texture == nullptr) return;
    const float sx = detail::State().scaleX;
    const float sy = detail::State().scaleY;
    if (sx == 0.0f || sy == 0.0f) return;
    SDL_FRect dst{x - image->handleX * sx, y - image->handleY * sy,
                  static_cast<float>(image->width) * sx, static_cast<float>(image->height) * sy};
    // A negative scale mirrors the picture about its handle.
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

void TileImage(const Image& image, float x, float y, int frame) {
    SDL_Texture* texture = PreparedTexture(image, frame);
    if (texture == nullptr) return;
    const float w = static_cast<float>(image->width);
    const float h = static_cast<float>(image->height);
    // The grid snapped to the pixel that holds its origin, so the tiles meet exactly: a tile at
    // a fraction of a pixel overlaps or bleeds into its neighbour, a bright seam when additive.
    // First column and row at or left of / above the viewport's edge.
    float left = std::floor(std::fmod(std::floor(x - image->handleX), w));
    if (left > 0) left -= w;
    float top = std::floor(std::fmod(std::floor(y - image->handleY), h));
    if (top > 0) top -= h;
    const float right = static_cast<float>(detail::ViewportWidth());
    const float bottom = static_cast<float>(detail::ViewportHeight());
    for (float ty = top; ty < bottom; ty += h) {
        for (float tx = left; tx < right; tx += w) {
            const SDL_FRect dst{tx, ty, w, h};
            SDL_RenderCopyF(detail::Renderer(), texture, nullptr, &dst);
        }
    }
}

}  // namespace fw
