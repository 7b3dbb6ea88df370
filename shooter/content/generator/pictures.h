// The picture families; each writes its files into the textures folder and reports failure.
#pragma once

#include <string>

namespace content {

// player.png: the ship strip of 13 bank cells.
bool WriteShip(const std::string& dir);
// One picture per enemy kind.
bool WriteEnemies(const std::string& dir);
// health.png: the 9-cell pickup loop.
bool WritePickup(const std::string& dir);
// laser.png, laser2.png, laser3.png.
bool WriteShots(const std::string& dir);
// explosion1.png and explosion2.png.
bool WriteExplosions(const std::string& dir);
// stars.png and cloud.png, both tiling seamlessly.
bool WriteBackdrop(const std::string& dir);
// title.png, info.png, gameover.png and warning.png.
bool WriteScreens(const std::string& dir);
// Num/0.png to Num/9.png.
bool WriteDigits(const std::string& dir);

// Every picture, into `dir` (created when missing).
bool WriteAll(const std::string& dir);

}  // namespace content
