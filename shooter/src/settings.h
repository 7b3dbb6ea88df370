// "settings.ini" and "score.txt".
#pragma once

#include <cstdint>

namespace shooter {

extern int32_t frameRate;   // frame-timer rate in hertz, as read
extern uint8_t fullScreen;  // 1 full screen, 0 a window
extern int32_t highScore;   // the best score so far

// Reads "settings.ini", or creates it with 60 and False when nothing of that name exists.
void LoadSettings();
// Reads the best score from "score.txt"; a file shorter than 4 bytes counts as 0.
void LoadHighScore();
// When score beats highScore: raises it and replaces "score.txt" whole, never leaving it short
// and never lowering a best that another copy stored meanwhile; a failure is one line on stderr.
void SaveHighScore();
// The settings globals back to 0.
void ResetSettingsGlobals();

}  // namespace shooter
