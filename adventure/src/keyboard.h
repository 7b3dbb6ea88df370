// The on-screen keyboard: 30 keys in three rows, drawn in table order.
#pragma once

#include <array>
#include <string_view>

namespace adventure {

// One key: its label and its centre in window pixels.
struct Key {
    std::string_view label;
    int x;
    int y;
};

// Every key is this wide and high.
constexpr int kKeySize = 24;

// The keys in drawing order: top row, middle row, bottom row, each left to right.
extern const std::array<Key, 30> kKeys;

// Draws and tests every key with KeyButton, in table order.
void DrawKeyboard();

}  // namespace adventure
