// Loading the pictures at start-up.
#include "game_pictures.h"

#include <string>

#include "game_constants.h"
#include "picture_files.h"

namespace shooter {

// The header's inline references bind to this object's fields, so ResetAllGlobals assigning {} to
// it empties every picture handle at once.
Pictures pictureGlobals;

namespace {

// Stops before the first frame: a screen must never meet a missing picture.
fw::Image Require(fw::Image image, const std::string& path) {
    if (!image)
        fw::RuntimeError("failed to load picture " + path + ": " + fw::LastLoadFailure().Bytes());
    return image;
}

std::string PicturePath(const char* file) {
    // kFolder ends with a slash, so "player.png" becomes "./Textures/player.png", and a digit name
    // such as "Num/3.png" reaches into a subfolder.
    return std::string(pictures::kFolder) + file;
}

fw::Image Picture(const char* file) {
    const std::string path = PicturePath(file);
    return Require(fw::LoadImage(path, fw::DEFAULT_IMAGE_FLAGS), path);
}

fw::Image Strip(const char* file, int cellWidth, int cellHeight, int count) {
    const std::string path = PicturePath(file);
    // LoadAnimImage cuts the file into count cells of cellWidth by cellHeight, numbered from frame
    // 0.
    return Require(
        fw::LoadAnimImage(path, cellWidth, cellHeight, 0, count, fw::DEFAULT_IMAGE_FLAGS), path);
}

// One picture per file, in the list's order.
template <size_t N>
void LoadEach(std::array<fw::Image, N>& images, const std::array<const char*, N>& files) {
    // N fixes both arrays to one size at compile time, so image i is always loaded from file name
    // i; digitImages[3] is the picture for 3.
    for (size_t i = 0; i < N; ++i)
        images[i] = Picture(files[i]);
}

}  // namespace

// Loads in this order, and the first failure stops the program before any later file is tried;
// fieldImage is left empty here because BuildPlayField makes it.
void LoadPictures() {
    playerImage = Strip(pictures::kShip, kShipCellWidth, kShipCellHeight, kShipFrames);
    healthImage = Strip(pictures::kHealth, kPickupCellSize, kPickupCellSize, kPickupFrames);
    titleImage = Picture(pictures::kTitle);
    infoImage = Picture(pictures::kInfo);
    gameOverImage = Picture(pictures::kGameOver);
    warningImage = Picture(pictures::kWarning);
    LoadEach(digitImages, pictures::kDigits);
    LoadEach(explosionImages, pictures::kExplosions);
    starsImage = Picture(pictures::kStars);
    cloudImage = Picture(pictures::kCloud);
    LoadEach(laserImages, pictures::kLasers);
}

}  // namespace shooter
