// The picture families; each writes its files into the textures folder and reports failure.
#pragma once

#include <string>

#include "game_constants.h"
#include "picture_files.h"

namespace content {

// The file names, shared with the game.
namespace pictures = shooter::pictures;

// The strips' cell layouts, which the game cuts them into.
using shooter::kLevelFrame;
using shooter::kPickupCellSize;
using shooter::kPickupFrames;
using shooter::kShipCellHeight;
using shooter::kShipCellWidth;
using shooter::kShipFrames;

// The ship's strip of bank cells.
bool WriteShip(const std::string& dir);
// One picture per enemy kind.
bool WriteEnemies(const std::string& dir);
// The health pickup's animation strip.
bool WritePickup(const std::string& dir);
// The shot picture of each weapon level.
bool WriteShots(const std::string& dir);
// The small and the large explosion.
bool WriteExplosions(const std::string& dir);
// The backdrop's stars and clouds, both tiling seamlessly.
bool WriteBackdrop(const std::string& dir);
// The title, info, game-over and warning screens.
bool WriteScreens(const std::string& dir);
// The score's digits.
bool WriteDigits(const std::string& dir);

// Every picture, into `dir` (created when missing).
bool WriteAll(const std::string& dir);

}  // namespace content
