// Placeholder table until the glyph art lands.
#include "font_glyphs.h"

namespace fw::detail {

const uint8_t kFontGlyphs[kFontLastChar - kFontFirstChar + 1][kFontCellHeight] = {};

}  // namespace fw::detail
