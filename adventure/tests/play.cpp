/*
 * Runs adventure::Main under the headless framework with one callback per presented frame, which
 * captures the picture, records hp, line, ms and the history rows, keeps the window title, then
 * queues the scripted act for that frame or stops the run. The other functions build those acts as
 * clicks at the screen centres of keys and buttons; Type makes one act per character and Then
 * joins act lists.
 */
#include "play.h"

#include <cctype>
#include <stdexcept>

#include "history.h"
#include "program.h"

namespace adventure::test {

Played Play(const std::vector<Act>& acts) {
    Played played;
    fw::headless::Options options;
    options.onFlip = [&](int frame) {
        played.frames.push_back(CaptureFrame());
        FrameState state{hp, line.Bytes(), ms, {}};
        for (const auto& txt : *txtlist)
            state.history.push_back(txt->t.Bytes());
        played.states.push_back(state);
        played.caption = fw::headless::WindowTitle();
        // State is recorded before the act, so states[i] shows frame i before acts[i] runs; with
        // two acts, frames 0 and 1 queue them and frame 2 is recorded and then ends the run,
        // leaving three entries.
        if (static_cast<size_t>(frame) >= acts.size()) return false;
        acts[static_cast<size_t>(frame)]();
        return true;
    };
    options.maxFrames = static_cast<int>(acts.size()) + 10;
    played.result = fw::headless::Run(adventure::Main, options);
    return played;
}

std::pair<int, int> KeyCentre(char key) {
    const std::string rows[3] = {"QWERTYUIOP", "ASDFGHJKL'", "ZXCVBNM,.-"};
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (int row = 0; row < 3; ++row) {
        const size_t at = rows[row].find(upper);
        if (at == std::string::npos) continue;
        const int i = static_cast<int>(at) + 1;
        // Rows are offset: 'Q' is at (28, 128), 'A' at (36, 156) and 'Z' at (56, 184); lower case
        // letters are folded first, and a character on no row throws.
        const int x = row == 0 ? 28 * i : row == 1 ? 28 * i + 8 : 28 * (i + 1);
        return {x, 128 + 28 * row};
    }
    throw std::invalid_argument(std::string("no key for ") + key);
}

Act Nothing() {
    return [] {};
}
Act Tap(int x, int y, int button) {
    return [=] { fw::headless::ClickAt(x, y, button); };
}
Act TapBoth(int x, int y) {
    return [=] {
        fw::headless::ClickAt(x, y, 1);
        fw::headless::Click(2);
    };
}
Act TapTwice(int x, int y, int button) {
    return [=] {
        fw::headless::ClickAt(x, y, button);
        fw::headless::Click(button);
    };
}
Act Close() {
    return [] { fw::headless::RequestClose(); };
}

std::vector<Act> Type(const std::string& text) {
    std::vector<Act> acts;
    for (char c : text) {
        if (c == ' ') {
            acts.push_back(Tap(370, 180));
            continue;
        }
        const auto [x, y] = KeyCentre(c);
        // Only capital letters take the right button; lower case letters and punctuation take the
        // left.
        acts.push_back(Tap(x, y, std::isupper(static_cast<unsigned char>(c)) ? 2 : 1));
    }
    return acts;
}

Act Return() {
    return Tap(455, 180);
}
Act Backspace() {
    return Tap(455, 150);
}
Act RestartButton() {
    return Tap(255, 180);
}
Act QuitButton() {
    return Tap(50, 180);
}

std::vector<Act> Then(std::vector<Act> acts, const std::vector<Act>& more) {
    acts.insert(acts.end(), more.begin(), more.end());
    return acts;
}

}  // namespace adventure::test
