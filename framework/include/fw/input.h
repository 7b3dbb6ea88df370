// Polled input. Every query first takes in the system events that are waiting.
#pragma once

namespace fw {

constexpr int KEY_ESCAPE = 27;

// Pointer position in drawing-area pixels as of the latest movement over the window (or the
// latest button event); 0, 0 before any.
int MouseX();
int MouseY();
// Presses (up-to-down changes) of button 1 (left), 2 (right) or 3 (middle) since the previous
// query of that button; the query resets the count.
int MouseHit(int button);
// Whether the button is held now.
bool MouseDown(int button);
// Presses of a key (27 Escape) since the previous query of that key.
int KeyHit(int key);
// Takes in waiting events, then forgets button states and press counts; the position stays.
void FlushMouse();
// Moves the system pointer; MouseX/MouseY give the new position at once.
void MoveMouse(int x, int y);
// Hides or shows the system pointer over the window.
void HideMouse();
void ShowMouse();
// True once after each request to close the window or quit the program.
bool AppTerminate();
// Takes in the waiting system events.
void PollSystem();

}  // namespace fw
