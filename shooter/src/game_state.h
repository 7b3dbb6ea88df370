// The state of one game.
#pragma once

#include <cstdint>

namespace shooter {

extern int32_t health;          // hit points of the ship
extern float power;             // weapon power, 0 to 3000
extern int32_t score;           // points of the current game
extern uint8_t gameOver;        // 1 from the death until the next new game
extern int32_t lastShotTime;    // clock of the player's last volley
extern int32_t nextPickupTime;  // clock after which the next pickup comes
extern float playerX, playerY;  // centre of the ship
extern int32_t playerFrame;     // bank frame of the ship, 6 = level

// Every one of them back to 0.
void ResetGameStateGlobals();

}  // namespace shooter
