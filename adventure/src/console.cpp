#include "console.h"

#include "fw/text.h"
#include "history.h"
#include "program.h"

namespace adventure {

namespace {
constexpr int kTextX = 10;
constexpr int kFirstRowY = 10;
constexpr int kRowPitch = 15;  // one less than the font's cell height
constexpr int kPromptY = 85;   // the row a sixth line would take
constexpr int kBlinkPeriodMs = 1000;
constexpr int kCursorAfterMs = 500;  // the cursor shows for remainders above this
}  // namespace

void TConsole::Draw() {
    int y = kFirstRowY;
    for (auto e = txtlist->ObjectEnumerator(); e.HasNext();) {
        auto txt = e.NextObject();
        if (!txt) continue;
        txt->color->Set();
        fw::DrawText(txt->t, kTextX, static_cast<float>(y));
        y += kRowPitch;
    }
    black->Set();

    fw::String prompt = fw::StringConcat("> ", line);
    // C++ remainder truncates toward zero, so a negative clock never shows the cursor.
    if (ms % kBlinkPeriodMs > kCursorAfterMs) prompt = fw::StringConcat(prompt, "|");
    fw::DrawText(prompt, kTextX, kPromptY);
}

}  // namespace adventure
