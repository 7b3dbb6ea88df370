// The drawing side shared inside the framework: the drawing state, the renderer and the size
// of the drawing area, blend and modulation. No game file includes this.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "run_state.h"

namespace fw::detail {

// The current drawing state; as cheap to read as a plain global.
inline DrawState& State() {
    return CurrentRun().draw;
}
// Puts the drawing state back to its defaults (Graphics does this).
inline void ResetDrawState() {
    State() = DrawState{};
}

// The renderer of the open display, or null when none is open or rasterising is skipped.
SDL_Renderer* Renderer();
// Changes every time a renderer is made, so textures of an older one are never used.
uint64_t RendererGeneration();
// Size of the drawing area (the logical size in full screen).
int ViewportWidth();
int ViewportHeight();

// SDL blend mode for the current SetBlend mode.
SDL_BlendMode CurrentSdlBlend();
// Current colour and alpha as 0-255 modulation values.
void CurrentModulation(Uint8& r, Uint8& g, Uint8& b, Uint8& a);

}  // namespace fw::detail
