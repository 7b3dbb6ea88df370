// Our mouse button and key numbers beside SDL's, each way from one table.
#pragma once

#include <SDL.h>

namespace fw::detail {

// SDL's button for each of ours: 1 left, 2 right, 3 middle (SDL has middle as 2 and right as
// 3); 0 is unused.
inline constexpr Uint8 kSdlButtons[] = {0, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
inline constexpr int kButtons = static_cast<int>(sizeof kSdlButtons);

// Our number for an SDL button; 0 for one we do not use.
inline int ButtonOf(Uint8 sdlButton) {
    for (int button = 1; button < kButtons; ++button) {
        if (kSdlButtons[button] == sdlButton) return button;
    }
    return 0;
}

// SDL's button for one of ours; 0 for a number we do not use.
inline Uint8 SdlButtonOf(int button) {
    return button > 0 && button < kButtons ? kSdlButtons[button] : Uint8{0};
}

// Our key codes are ASCII with letters upper case (65 A); other keys keep SDL's code.
inline int KeyOf(SDL_Keycode sym) {
    if (sym >= 'a' && sym <= 'z') return static_cast<int>(sym - 'a' + 'A');
    return static_cast<int>(sym);
}

// SDL's key for one of our key codes.
inline SDL_Keycode SdlKeyOf(int key) {
    if (key >= 'A' && key <= 'Z') return static_cast<SDL_Keycode>(key - 'A' + 'a');
    return static_cast<SDL_Keycode>(key);
}

}  // namespace fw::detail
