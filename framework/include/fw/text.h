// The built-in 8 x 16 bitmap font.
#pragma once

#include "fw/string.h"

namespace fw {

// Draws text with the top-left of its first cell at (x, y); characters 32 to 127 take an 8-pixel
// cell each, others draw nothing and do not advance. Glyph pixels take the current colour and
// alpha; all other pixels stay as they are. The position is taken to the pixel holding it;
// scale does not apply.
void DrawText(const String& text, float x, float y);
// 8 per character from 32 to 127, unscaled.
int TextWidth(const String& text);
// 16 for any text, unscaled.
int TextHeight(const String& text);

}  // namespace fw
