// Polled input: the events the backends take in become positions, held states and press counts.
#include "fw/input.h"

#include <map>

#include "backend.h"
#include "internal.h"

namespace fw {

namespace {

constexpr int kButtons = 4;  // 1 left, 2 right, 3 middle; 0 unused

struct InputState {
    int x = 0;
    int y = 0;
    bool buttonDown[kButtons] = {};
    int buttonHits[kButtons] = {};
    std::map<int, bool> keyDown;
    std::map<int, int> keyHits;
    int closeRequests = 0;
    // The close box gives a window close event and then a quit event: one request.
    bool closeJustSeen = false;
    bool pointerHidden = false;
    // The position before the latest motion, while that motion was the latest event and lay
    // on the window's edge: the window's leave event that may follow takes it back.
    bool lastWasMotion = false;
    int beforeMotionX = 0;
    int beforeMotionY = 0;
};

InputState& Input() {
    static InputState& state = *new InputState;  // outlives every other static
    return state;
}

// Our button numbers from SDL's (which has middle as 2 and right as 3).
int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 3;
        default:
            return 0;
    }
}

// Our key codes: ASCII, letters upper case (65 A); other keys keep SDL's code.
int KeyOf(SDL_Keycode sym) {
    if (sym >= 'a' && sym <= 'z') return static_cast<int>(sym - 'a' + 'A');
    return static_cast<int>(sym);
}

void Press(int button) {
    InputState& in = Input();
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
            int key = KeyOf(event.key.keysym.sym);
            if (!in.keyDown[key]) ++in.keyHits[key];
            in.keyDown[key] = true;
            break;
        }
        case SDL_KEYUP:
            in.keyDown[KeyOf(event.key.keysym.sym)] = false;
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

void ResetInput() {
    Input() = InputState{};
}

void SetPointerPosition(int x, int y) {
    Input().x = x;
    Input().y = y;
    Input().lastWasMotion = false;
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
    auto it = Input().keyHits.find(key);
    if (it == Input().keyHits.end()) return 0;
    int hits = it->second;
    it->second = 0;
    return hits;
}

void FlushMouse() {
    Pump();
    InputState& in = Input();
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
