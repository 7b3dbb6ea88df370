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
// no renderer, the backend draws pictures itself, or the upload fails.
SDL_Texture* FrameTexture(TImage& image, int frame);

namespace detail {

// A loaded picture: its textures are made now when a display is open, else as one opens.
void KeepTexturesReady(TImage& image);
// Makes the textures of every loaded picture for a display that has just opened.
void MakeLoadedTextures();
// After new pixels: uploads the frame again at once when it has (or should have) a texture.
void RenewTexture(TImage& image, int frame);
// An image going away is no longer kept ready.
void ForgetImage(TImage& image);
// Textures made since the program started (for tests that check none is made mid-loop).
uint64_t TexturesMade();

}  // namespace detail

}  // namespace fw
