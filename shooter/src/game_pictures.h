// The pictures of the ship, pickups, shots, explosions, backdrop, screens and digits.
#pragma once

#include <array>

#include "fw/fw.h"

namespace shooter {

// Every picture the game draws, and the play field it only tests against.
struct Pictures {
    fw::Image playerImage;
    fw::Image healthImage;
    fw::Image titleImage;
    fw::Image infoImage;
    fw::Image gameOverImage;
    fw::Image warningImage;
    std::array<fw::Image, 10> digitImages;
    std::array<fw::Image, 2> explosionImages;
    fw::Image starsImage;
    fw::Image cloudImage;
    std::array<fw::Image, 3> laserImages;
    fw::Image fieldImage;  // the play field: all solid, handle (200, 400), never drawn
};
extern Pictures pictureGlobals;
inline fw::Image& playerImage = pictureGlobals.playerImage;
inline fw::Image& healthImage = pictureGlobals.healthImage;
inline fw::Image& titleImage = pictureGlobals.titleImage;
inline fw::Image& infoImage = pictureGlobals.infoImage;
inline fw::Image& gameOverImage = pictureGlobals.gameOverImage;
inline fw::Image& warningImage = pictureGlobals.warningImage;
inline std::array<fw::Image, 10>& digitImages = pictureGlobals.digitImages;
inline std::array<fw::Image, 2>& explosionImages = pictureGlobals.explosionImages;
inline fw::Image& starsImage = pictureGlobals.starsImage;
inline fw::Image& cloudImage = pictureGlobals.cloudImage;
inline std::array<fw::Image, 3>& laserImages = pictureGlobals.laserImages;
inline fw::Image& fieldImage = pictureGlobals.fieldImage;

// Loads every picture file (all but the play field); a missing one stops the program, naming it.
void LoadPictures();

}  // namespace shooter
