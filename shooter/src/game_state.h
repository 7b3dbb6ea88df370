// The state of one game.
#pragma once

#include <cstdint>

namespace shooter {

// Everything one game changes as it goes; a new game sets most of it again.
struct GameState {
    int32_t health = 0;          // hit points of the ship
    float power = 0;             // weapon power, 0 to kMaxPower
    int32_t score = 0;           // points of the current game
    uint8_t gameOver = 0;        // 1 from the death until the next new game
    int32_t lastShotTime = 0;    // clock of the player's last volley
    int32_t nextPickupTime = 0;  // clock after which the next pickup comes
    float playerX = 0;           // centre of the ship
    float playerY = 0;
    int32_t playerFrame = 0;  // bank frame of the ship, kLevelFrame = level
};
extern GameState gameStateGlobals;
inline int32_t& health = gameStateGlobals.health;
inline float& power = gameStateGlobals.power;
inline int32_t& score = gameStateGlobals.score;
inline uint8_t& gameOver = gameStateGlobals.gameOver;
inline int32_t& lastShotTime = gameStateGlobals.lastShotTime;
inline int32_t& nextPickupTime = gameStateGlobals.nextPickupTime;
inline float& playerX = gameStateGlobals.playerX;
inline float& playerY = gameStateGlobals.playerY;
inline int32_t& playerFrame = gameStateGlobals.playerFrame;

}  // namespace shooter
