// Polled input: the events the backends take in become positions, held states and press counts.
#include "fw/input.h"

#include <vector>

#include "backend.h"
#include "input_codes.h"
#include "input_events.h"
#include "internal.h"

namespace fw {

namespace {

using detail::kButtons;

detail::InputState& Input() {
    return detail::CurrentRun().input;
}

// The key's entry, made on first sight.
detail::KeyState& Key(int key) {
    std::vector<detail::KeyState>& keys = Input().keys;
    for (detail::KeyState& k : keys) {
        if (k.key == key) return k;
    }
    detail::KeyState& entry = keys.emplace_back();
    entry.key = key;
    return entry;
}

void Press(int button) {
    detail::InputState& in = Input();
    if (button <= 0 || button >= kButtons) return;
    if (!in.buttonDown[button]) ++in.buttonHits[button];
    in.buttonDown[button] = true;
}

void Pump() {
    detail::CurrentBackend().PumpEvents();
}

}  // namespace

namespace detail {

PointerArea Backend::WindowArea() const {
    return PointerArea{0, 0, ViewportWidth(), ViewportHeight()};
}

bool MotionCounts(const PointerArea& area, int x, int y) {
    if (area.right <= area.left || area.bottom <= area.top) return true;
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

void HandleEvent(const SDL_Event& event) {
    InputState& in = Input();
    const bool wasClose = in.closeJustSeen;
    in.closeJustSeen = false;
    const bool afterMotion = in.lastWasMotion;
    in.lastWasMotion = false;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // The position is that of the latest movement over the window. Motion outside it
            // (a drag with a button held) does not count; buttons keep their own position.
            const PointerArea area = CurrentBackend().WindowArea();
            const int x = event.motion.x, y = event.motion.y;
            if (!MotionCounts(area, x, y)) break;
            in.beforeMotionX = in.x;
            in.beforeMotionY = in.y;
            in.lastWasMotion =
                x == area.left || y == area.top || x == area.right - 1 || y == area.bottom - 1;
            in.x = x;
            in.y = y;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            in.x = event.button.x;
            in.y = event.button.y;
            Press(ButtonOf(event.button.button));
            break;
        case SDL_MOUSEBUTTONUP: {
            in.x = event.button.x;
            in.y = event.button.y;
            int b = ButtonOf(event.button.button);
            if (b > 0) in.buttonDown[b] = false;
            break;
        }
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            KeyState& key = Key(KeyOf(event.key.keysym.sym));
            if (!key.down) ++key.hits;
            key.down = true;
            break;
        }
        case SDL_KEYUP:
            Key(KeyOf(event.key.keysym.sym)).down = false;
            break;
        case SDL_WINDOWEVENT:
            // As the pointer leaves, SDL reports its crossing point held to the window's edge,
            // then the leave: that report was no movement over the window.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && afterMotion) {
                in.x = in.beforeMotionX;
                in.y = in.beforeMotionY;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                ++in.closeRequests;
                in.closeJustSeen = true;
            }
            break;
        case SDL_QUIT:
            if (!wasClose) ++in.closeRequests;
            break;
        default:
            // Events we do not use leave a pending close/quit pairing alone.
            in.closeJustSeen = wasClose;
            break;
    }
}

void SetPointerPosition(int x, int y) {
    InputState& in = Input();
    in.x = x;
    in.y = y;
    in.lastWasMotion = false;
}

bool PointerHiddenState() {
    return Input().pointerHidden;
}

}  // namespace detail

int MouseX() {
    Pump();
    return Input().x;
}

int MouseY() {
    Pump();
    return Input().y;
}

int MouseHit(int button) {
    Pump();
    if (button <= 0 || button >= kButtons) return 0;
    int hits = Input().buttonHits[button];
    Input().buttonHits[button] = 0;
    return hits;
}

bool MouseDown(int button) {
    Pump();
    if (button <= 0 || button >= kButtons) return false;
    return Input().buttonDown[button];
}

int KeyHit(int key) {
    Pump();
    for (detail::KeyState& k : Input().keys) {
        if (k.key != key) continue;
        const int hits = k.hits;
        k.hits = 0;
        return hits;
    }
    return 0;
}

void FlushMouse() {
    Pump();
    detail::InputState& in = Input();
    for (int b = 0; b < kButtons; ++b) {
        in.buttonDown[b] = false;
        in.buttonHits[b] = 0;
    }
}

void MoveMouse(int x, int y) {
    // Older movements still waiting must not overwrite the new position later.
    Pump();
    detail::CurrentBackend().WarpPointer(x, y);
    detail::SetPointerPosition(x, y);
}

void HideMouse() {
    Input().pointerHidden = true;
    detail::CurrentBackend().SetPointerVisible(false);
}

void ShowMouse() {
    Input().pointerHidden = false;
    detail::CurrentBackend().SetPointerVisible(true);
}

bool AppTerminate() {
    Pump();
    if (Input().closeRequests == 0) return false;
    --Input().closeRequests;
    return true;
}

void PollSystem() {
    Pump();
}

}  // namespace fw
