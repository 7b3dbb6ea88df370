// "settings.ini" and "score.txt".
#pragma once

#include <cstdint>

namespace shooter {

extern int32_t frameRate;
extern uint8_t fullScreen;
extern int32_t highScore;

void LoadSettings();
void LoadHighScore();
void SaveHighScore();
void ResetSettingsGlobals();

}  // namespace shooter
