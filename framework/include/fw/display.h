// The display: one window (or desktop full screen) with a back buffer.
#pragma once

#include <cstdint>

#include "fw/string.h"

namespace fw {

// The caption of a display opened without AppTitle.
inline constexpr char kDefaultAppTitle[] = "Game";

// The window caption; set it before Graphics. Starts as kDefaultAppTitle.
void AppTitle(const String& title);
// The current caption.
String AppTitle();
// Opens the display: depth 0 is a fixed-size window centred on the desktop whose drawing area is
// width x height; any other depth is desktop full screen with that logical size. `hertz` and
// `flags` are accepted and ignored. The drawing state is reset to its defaults. False (with the
// reason in LastGraphicsError) when it cannot be opened.
bool Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);
// Closes the display, if open.
void EndGraphics();
// Why the last Graphics call failed.
String LastGraphicsError();
// Fills the whole back buffer with the clear colour.
void Cls();
// Presents the back buffer. `sync` is ignored: it never waits for the vertical blank (the games
// pace their frames with a timer).
void Flip(int sync = 0);
// Size given to Graphics (0 before).
int GraphicsWidth();
int GraphicsHeight();
// Name of the renderer the open display draws with (as the system reports it, e.g. "opengl" or
// "software"); empty when none.
String RendererName();
// Picture textures made since the program started: pictures get theirs at load or as the
// display opens, so the count stays put during the frame loop.
uint64_t TexturesMade();

}  // namespace fw
