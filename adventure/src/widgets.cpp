#include "widgets.h"

#include "fw/draw.h"
#include "fw/text.h"
#include "program.h"

namespace adventure {

namespace {

// The hover frames stand one and four pixels inside the outline.
constexpr int kOuterHoverInset = 2;
constexpr int kInnerHoverInset = 8;

void DrawHoverFrames(int x, int y, int w, int h) {
    DrawFrame(x, y, w - kOuterHoverInset, h - kOuterHoverInset);
    DrawFrame(x, y, w - kInnerHoverInset, h - kInnerHoverInset);
}

bool PointerOver(int x, int y, int w, int h) {
    return MouseInRect(x - w / 2, y - h / 2, w, h) != 0;
}

}  // namespace

int MouseInRect(int left, int top, int w, int h) {
    return mx > left && my > top && mx < left + w && my < top + h ? 1 : 0;
}

void DrawFrame(float x, float y, float w, float h) {
    const float hw = w / 2;
    const float hh = h / 2;
    fw::DrawLine(x - hw, y - hh, x + hw, y - hh, true);
    fw::DrawLine(x + hw, y - hh, x + hw, y + hh, true);
    fw::DrawLine(x + hw, y + hh, x - hw, y + hh, true);
    fw::DrawLine(x - hw, y + hh, x - hw, y - hh, true);
}

void DrawCentered(const fw::String& text, float x, float y) {
    float sx = 1;
    float sy = 1;
    fw::GetScale(sx, sy);
    const int ty = static_cast<int>(y - fw::TextHeight(text) * sy / 2.0);
    const int tx = static_cast<int>(x - fw::TextWidth(text) * sx / 2.0);
    fw::DrawText(text, static_cast<float>(tx), static_cast<float>(ty));
}

int Button(const fw::String& label, int x, int y, int w, int h) {
    if (PointerOver(x, y, w, h)) {
        DrawHoverFrames(x, y, w, h);
        // The clicked button shows only its hover frames in this frame.
        if (mh1 != 0 || mh2 != 0) return 1;
    }
    DrawFrame(x, y, w, h);
    DrawCentered(label, x, y);
    return 0;
}

int KeyButton(const fw::String& label, int x, int y, int w, int h) {
    if (PointerOver(x, y, w, h)) {
        DrawHoverFrames(x, y, w, h);
        // Two presses of one button before a frame samples them type nothing for it.
        if (mh1 == 1) line = fw::StringConcat(line, fw::StringToLower(label));
        if (mh2 == 1) line = fw::StringConcat(line, fw::StringToUpper(label));
    }
    DrawFrame(x, y, w, h);
    DrawCentered(label, x, y);
    return 0;
}

}  // namespace adventure
