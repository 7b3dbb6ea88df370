// Our own stroke lettering: capitals, digits and a little punctuation, drawn as round-ended
// strokes on a grid six units high, with chamfered corners.
#pragma once

#include <string>

#include "raster.h"

namespace content {

// How a line of text looks.
struct TextStyle {
    float height = 20;     // capital height in pixels
    float weight = 0.16f;  // stroke thickness as a part of the height
    float spacing = 0.2f;  // gap between letters as a part of the height
    Paint paint = Solid({1, 1, 1, 1});
    Color glow{0.3f, 0.7f, 1.0f, 1};
    float glowRadius = 0;  // 0: no halo
    float glowPeak = 0.45f;
    Color shadow{0, 0, 0, 0.6f};
    Vec2 shadowOffset{0, 0};  // (0, 0): no shadow
    bool lit = false;         // bevel-lit strokes instead of the paint
    Color litBase{1, 1, 1, 1};
};

// Width in pixels of a line set in this style (lower case is set as capitals).
float TextWidth(const std::string& text, const TextStyle& style);
// The outline of a line of text whose capitals start at `topLeft`. A character without a
// letter is set as a blank and reported on standard error.
Shape TextShape(const std::string& text, Vec2 topLeft, const TextStyle& style);
// Draws a line with its capitals' top-left at `topLeft`.
void DrawText(Canvas& canvas, const std::string& text, Vec2 topLeft, const TextStyle& style);
// Draws a line centred on (centre.x, centre.y) in both directions.
void DrawTextCentred(Canvas& canvas, const std::string& text, Vec2 centre, const TextStyle& style);

}  // namespace content
