// The glyphs of the built-in font: characters 32 to 127, 16 rows of 8 pixels each.
#pragma once

#include <cstdint>

namespace fw::detail {

constexpr int kFontFirstChar = 32;
constexpr int kFontLastChar = 127;
constexpr int kFontCellWidth = 8;
constexpr int kFontCellHeight = 16;

// kFontGlyphs[c - 32][row]: bit 7 is the leftmost pixel of the row.
extern const uint8_t kFontGlyphs[kFontLastChar - kFontFirstChar + 1][kFontCellHeight];

}  // namespace fw::detail
