// "settings.ini" and "score.txt".
#pragma once

#include <cstdint>

namespace shooter {

// What settings.ini and score.txt gave.
struct Settings {
    int32_t frameRate = 0;   // frame-timer rate in hertz, as read
    uint8_t fullScreen = 0;  // 1 full screen, 0 a window
    int32_t highScore = 0;   // the best score so far
};
extern Settings settingsGlobals;
inline int32_t& frameRate = settingsGlobals.frameRate;
inline uint8_t& fullScreen = settingsGlobals.fullScreen;
inline int32_t& highScore = settingsGlobals.highScore;

// Reads "settings.ini", or creates it with kDefaultFrameRate and False when nothing of that name
// exists.
void LoadSettings();
// Reads the best score from "score.txt"; a file shorter than 4 bytes counts as 0.
void LoadHighScore();
// When score beats highScore: raises it and replaces "score.txt" whole, never leaving it short
// and never lowering a best that another copy stored meanwhile; a failure is one line on stderr.
void SaveHighScore();

}  // namespace shooter
