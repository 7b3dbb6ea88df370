// Start-up, the frame loop, the title and info screens, and the pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "fw/fw.h"

namespace shooter {

extern uint8_t gameState;                       // 1 title, 2 info, 3 play
extern float frameTime;                         // ms the previous pass took
extern int32_t lastFrameTime;                   // clock from which the next frameTime counts
extern std::shared_ptr<fw::TTimer> frameTimer;  // paces the loop; null runs unpaced
extern std::array<int32_t, 3> fireDelays;       // ms between volleys, by level

// The pictures, loaded at start-up; the loop never runs with one missing.
extern fw::Image playerImage;
extern fw::Image healthImage;
extern fw::Image titleImage;
extern fw::Image infoImage;
extern fw::Image gameOverImage;
extern fw::Image warningImage;
extern std::array<fw::Image, 10> digitImages;
extern std::array<fw::Image, 2> explosionImages;
extern fw::Image starsImage;
extern fw::Image cloudImage;
extern std::array<fw::Image, 3> laserImages;
extern fw::Image fieldImage;  // the play field: all solid, handle (200, 400), never drawn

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
