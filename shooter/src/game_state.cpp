// The globals of one game.
#include "game_state.h"

namespace shooter {

int32_t health = 0;
float power = 0;
int32_t score = 0;
uint8_t gameOver = 0;
int32_t lastShotTime = 0;
int32_t nextPickupTime = 0;
float playerX = 0, playerY = 0;
int32_t playerFrame = 0;

void ResetGameStateGlobals() {
    health = 0;
    power = 0;
    score = 0;
    gameOver = 0;
    lastShotTime = 0;
    nextPickupTime = 0;
    playerX = 0;
    playerY = 0;
    playerFrame = 0;
}

}  // namespace shooter
