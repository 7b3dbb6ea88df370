// The display: the caption, opening and closing, clearing and presenting.
#include "fw/display.h"

#include "backend.h"
#include "fw/draw.h"
#include "fw/png.h"
#include "image_texture.h"
#include "internal.h"

namespace fw {

namespace {

detail::DisplayState& Display() {
    return detail::CurrentRun().display;
}

// Counts the renderers made since the program started; kept across runs, since a texture of
// an earlier run's renderer must never pass for one of the current renderer.
uint64_t rendererGeneration = 0;

detail::Backend* g_backend = nullptr;

}  // namespace

namespace detail {

Backend& CurrentBackend() {
    return g_backend ? *g_backend : WindowBackend();
}

Backend* SetBackend(Backend* backend) {
    Backend* previous = g_backend;
    g_backend = backend;
    return previous;
}

SDL_Renderer* Renderer() {
    return CurrentBackend().Renderer();
}
uint64_t RendererGeneration() {
    return rendererGeneration;
}
int ViewportWidth() {
    return Display().width;
}
int ViewportHeight() {
    return Display().height;
}

}  // namespace detail

void AppTitle(const String& title) {
    Display().title = title;
}

String AppTitle() {
    return Display().title.value_or(String(kDefaultAppTitle));
}

bool Graphics(int width, int height, int depth, int hertz, int flags) {
    (void)hertz;  // only a paced Flip would use the refresh rate
    (void)flags;
    EndGraphics();
    detail::DisplayState& d = Display();
    // The frame is a picture: no larger than one the framework can hold or save.
    if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide) {
        d.lastError =
            String("bad display size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    detail::DisplayRequest request;
    request.title = AppTitle().Bytes();
    request.width = width;
    request.height = height;
    request.fullScreen = depth != 0;
    std::string error;
    if (!detail::CurrentBackend().OpenDisplay(request, error)) {
        d.lastError = String(error);
        return false;
    }
    ++rendererGeneration;
    // Every picture loaded so far gets its texture before the first frame.
    detail::MakeLoadedTextures();
    d.width = width;
    d.height = height;
    d.lastError.reset();
    detail::ResetDrawState();
    Cls();
    return true;
}

void EndGraphics() {
    detail::CurrentBackend().CloseDisplay();
    Display().width = 0;
    Display().height = 0;
}

String LastGraphicsError() {
    return Display().lastError.value_or(String());
}

void Cls() {
    SDL_Renderer* renderer = detail::Renderer();
    if (!renderer) return;
    const detail::DrawState& s = detail::State();
    if (detail::CurrentBackend().Letterboxed()) {
        // Clearing covers the whole output; the bars stay black, the drawing area takes the
        // clear colour.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(s.clsR), static_cast<Uint8>(s.clsG),
                               static_cast<Uint8>(s.clsB), 255);
        SDL_RenderFillRect(renderer, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(s.clsR), static_cast<Uint8>(s.clsG),
                           static_cast<Uint8>(s.clsB), 255);
    SDL_RenderClear(renderer);
}

void Flip(int sync) {
    (void)sync;  // never waits for the vertical blank
    if (!detail::CurrentBackend().DisplayOpen()) return;
    detail::CurrentBackend().Present();
}

int GraphicsWidth() {
    return Display().width;
}

int GraphicsHeight() {
    return Display().height;
}

String RendererName() {
    SDL_Renderer* renderer = detail::Renderer();
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return String();
    return String(info.name);
}

uint64_t TexturesMade() {
    return detail::TexturesMade();
}

}  // namespace fw
