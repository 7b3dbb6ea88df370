// State shared inside the framework between the display, drawing, input and picture code.
// No game file includes this.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace fw::detail {

// The drawing state that SetColor, SetAlpha, SetBlend and SetScale set.
struct DrawState {
    int r = 255, g = 255, b = 255;
    double alpha = 1.0;
    int blend = 3;
    float scaleX = 1.0f, scaleY = 1.0f;
    int clsR = 0, clsG = 0, clsB = 0;
};

// Constant-initialised and trivially destroyed, so it is there before and after every other
// static; inline because the overlap test reads the scale on every call.
extern constinit DrawState drawState;
// The current drawing state.
inline DrawState& State() {
    return drawState;
}
// Puts the drawing state back to its defaults (Graphics does this).
void ResetDrawState();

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

// Whether AutoMidHandle(true) is in force.
bool AutoMidHandleEnabled();
void SetAutoMidHandle(bool enable);

// Resets the state of the picture code that lives across runs (AutoMidHandle); called by a
// headless run's reset.
void ResetImageState();

}  // namespace fw::detail
