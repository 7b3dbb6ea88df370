// Start-up, the frame loop, and the title and info screens.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "fw/fw.h"
#include "game_constants.h"

namespace shooter {

// The program's own state across screens.
struct ProgramState {
    uint8_t gameState = kTitleScreen;                 // the screen shown, one of the screen ids
    std::shared_ptr<fw::TTimer> frameTimer;           // paces the loop; null runs unpaced
    std::array<int32_t, 3> fireDelays = kFireDelays;  // ms between volleys, by level
};
extern ProgramState programGlobals;
inline uint8_t& gameState = programGlobals.gameState;
inline std::shared_ptr<fw::TTimer>& frameTimer = programGlobals.frameTimer;
inline std::array<int32_t, 3>& fireDelays = programGlobals.fireDelays;

// The whole program: start-up, then the frame loop until a quit request.
void Main();
// Start-up: settings, blueprints, patterns, best score, the display, pictures and play field.
void StartUp();
// Every global of the shooter back to its value at program start (Main calls this first).
void ResetAllGlobals();
// One frame of the title screen.
void UpdateTitle();
// One frame of the info screen.
void UpdateInfo();

}  // namespace shooter
