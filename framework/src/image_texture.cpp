// Picture textures: made when a picture is loaded with a display open, or as the display
// opens, renewed at once after new pixels, so the frame loop never uploads a picture.
#include "image_texture.h"

#include <unordered_set>

#include "backend.h"
#include "internal.h"

namespace fw {

namespace {

// Loaded pictures. Never destroyed: images held by other statics leave it at exit.
std::unordered_set<TImage*>& Loaded() {
    static auto& loaded = *new std::unordered_set<TImage*>;
    return loaded;
}

uint64_t texturesMade = 0;

bool TexturesInUse() {
    return detail::Renderer() != nullptr && !detail::CurrentBackend().DrawsPictures();
}

void MakeAll(TImage& image) {
    for (int frame = 0; frame < image.Frames(); ++frame)
        FrameTexture(image, frame);
}

}  // namespace

ImageTexture::~ImageTexture() {
    // A texture of an older renderer went with it; destroying it again would be a double free.
    if (texture != nullptr && detail::Renderer() != nullptr &&
        generation == detail::RendererGeneration())
        SDL_DestroyTexture(texture);
}

SDL_Texture* FrameTexture(TImage& image, int frame) {
    if (!TexturesInUse() || frame < 0 || frame >= image.Frames()) return nullptr;
    if (image.width <= 0 || image.height <= 0) return nullptr;
    std::unique_ptr<ImageTexture>& slot = ImageTextureAccess::Slot(image, frame);
    const uint64_t generation = detail::RendererGeneration();
    if (slot && slot->generation != generation) slot.reset();
    if (!slot) {
        SDL_Texture* texture =
            SDL_CreateTexture(detail::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (texture == nullptr) return nullptr;
        ++texturesMade;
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

namespace detail {

void KeepTexturesReady(TImage& image) {
    Loaded().insert(&image);
    if (TexturesInUse()) MakeAll(image);
}

void MakeLoadedTextures() {
    if (!TexturesInUse()) return;
    for (TImage* image : Loaded())
        MakeAll(*image);
}

void RenewTexture(TImage& image, int frame) {
    if (!TexturesInUse() || frame < 0 || frame >= image.Frames()) return;
    // A made image has a texture only once it has been drawn; the play field, only ever
    // tested for overlap, never gets one.
    if (ImageTextureAccess::Slot(image, frame) || Loaded().count(&image) != 0)
        FrameTexture(image, frame);
}

void ForgetImage(TImage& image) {
    Loaded().erase(&image);
}

uint64_t TexturesMade() {
    return texturesMade;
}

}  // namespace detail

}  // namespace fw
