// The GPU side of an image frame, private to the picture code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/image.h"

namespace fw {

// A frame's texture, tied to the renderer generation it was made under.
struct ImageTexture {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    bool stale = true;  // the pixels changed since the upload
    ~ImageTexture();
};

// Access to an image's per-frame textures for the drawing code.
struct ImageTextureAccess {
    static std::unique_ptr<ImageTexture>& Slot(TImage& image, int frame) {
        return image.textures_[static_cast<size_t>(frame)];
    }
};

// The frame's texture for the current renderer, made or renewed as needed; null when there is
// no renderer or the upload fails.
SDL_Texture* FrameTexture(TImage& image, int frame);

}  // namespace fw
