// The picture files below the program folder's Textures folder: the game loads them under these
// names, the content generator writes them, and the build reads the quoted names from this file.
#pragma once

#include <array>

namespace shooter::pictures {

// Where the game finds the pictures, relative to the program folder.
inline constexpr const char* kFolder = "./Textures/";

inline constexpr const char* kShip = "player.png";    // the ship's strip of bank cells
inline constexpr const char* kHealth = "health.png";  // the health pickup's animation strip
inline constexpr const char* kTitle = "title.png";
inline constexpr const char* kInfo = "info.png";
inline constexpr const char* kGameOver = "gameover.png";
inline constexpr const char* kWarning = "warning.png";
inline constexpr const char* kStars = "stars.png";  // the backdrop's two tiling layers
inline constexpr const char* kCloud = "cloud.png";
// The volley's shot pictures, by weapon level.
inline constexpr std::array<const char*, 3> kLasers = {"laser.png", "laser2.png", "laser3.png"};
// The small and the large explosion.
inline constexpr std::array<const char*, 2> kExplosions = {"explosion1.png", "explosion2.png"};
// The score's digits, 0 to 9.
inline constexpr std::array<const char*, 10> kDigits = {
    "Num/0.png", "Num/1.png", "Num/2.png", "Num/3.png", "Num/4.png",
    "Num/5.png", "Num/6.png", "Num/7.png", "Num/8.png", "Num/9.png"};

// Enemy pictures: the blueprints name them, the game does not.
inline constexpr const char* kEnemyDart = "enemy_dart.png";
inline constexpr const char* kEnemySkimmer = "enemy_skimmer.png";
inline constexpr const char* kEnemyHornet = "enemy_hornet.png";
inline constexpr const char* kEnemyMine = "enemy_mine.png";
inline constexpr const char* kEnemyGunship = "enemy_gunship.png";
inline constexpr const char* kEnemyDreadnought = "enemy_dreadnought.png";

}  // namespace shooter::pictures
