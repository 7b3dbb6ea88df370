// Stateless widgets, drawn and tested each frame from the frame's mouse samples.
#pragma once

#include "fw/string.h"

namespace adventure {

// A labelled button; 1 when a press of either mouse button came with the pointer inside.
int Button(const fw::String& label, int x, int y, int w, int h);
// A key: a single left press types the label in lower case, a single right press in upper case.
int KeyButton(const fw::String& label, int x, int y, int w, int h);
// Draws the text centred on (x, y) at the current scale.
void DrawCentered(const fw::String& text, float x, float y);
// 1 when the pointer sample lies strictly inside the rectangle, else 0.
int MouseInRect(int left, int top, int w, int h);
// The outline of the w x h rectangle centred on (x, y), every corner pixel included.
void DrawFrame(float x, float y, float w, float h);

}  // namespace adventure
