/*
 * Lays out the 30 on-screen keys as a constant table of labels and centres. Each frame it draws
 * them through KeyButton, which also turns presses over a key into typed characters. The rows sit
 * 28 pixels apart starting at y 128. The middle row is shifted 8 pixels right and the bottom row a
 * whole pitch right, so Z centres at x 56, under W.
 */
#include "keyboard.h"

#include "widgets.h"

namespace adventure {

namespace {

constexpr int kPitch = 28;
constexpr int kTopRowY = 128;
constexpr int kMiddleRowY = kTopRowY + kPitch;
constexpr int kBottomRowY = kTopRowY + 2 * kPitch;
constexpr int kMiddleRowShift = 8;

// Centre x of the i-th key (from 1) of each row.
constexpr int TopX(int i) {
    return kPitch * i;
}
constexpr int MiddleX(int i) {
    return kPitch * i + kMiddleRowShift;
}
constexpr int BottomX(int i) {
    // Example: BottomX(1) is 28 * 2 = 56, and the hyphen at BottomX(10) is 308.
    return kPitch * (i + 1);
}

}  // namespace

const std::array<Key, 30> kKeys{{
    {"Q", TopX(1), kTopRowY},       {"W", TopX(2), kTopRowY},
    {"E", TopX(3), kTopRowY},       {"R", TopX(4), kTopRowY},
    {"T", TopX(5), kTopRowY},       {"Y", TopX(6), kTopRowY},
    {"U", TopX(7), kTopRowY},       {"I", TopX(8), kTopRowY},
    {"O", TopX(9), kTopRowY},       {"P", TopX(10), kTopRowY},
    {"A", MiddleX(1), kMiddleRowY}, {"S", MiddleX(2), kMiddleRowY},
    {"D", MiddleX(3), kMiddleRowY}, {"F", MiddleX(4), kMiddleRowY},
    {"G", MiddleX(5), kMiddleRowY}, {"H", MiddleX(6), kMiddleRowY},
    {"J", MiddleX(7), kMiddleRowY}, {"K", MiddleX(8), kMiddleRowY},
    {"L", MiddleX(9), kMiddleRowY}, {"'", MiddleX(10), kMiddleRowY},
    {"Z", BottomX(1), kBottomRowY}, {"X", BottomX(2), kBottomRowY},
    {"C", BottomX(3), kBottomRowY}, {"V", BottomX(4), kBottomRowY},
    {"B", BottomX(5), kBottomRowY}, {"N", BottomX(6), kBottomRowY},
    {"M", BottomX(7), kBottomRowY}, {",", BottomX(8), kBottomRowY},
    {".", BottomX(9), kBottomRowY}, {"-", BottomX(10), kBottomRowY},
}};

void DrawKeyboard() {
    for (const Key& key : kKeys)
        KeyButton(fw::String(key.label), key.x, key.y, kKeySize, kKeySize);
}

}  // namespace adventure
