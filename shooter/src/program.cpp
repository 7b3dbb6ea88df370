// Start-up, the frame loop, and the title and info screens.
#include "program.h"

#include <string>

#include "clock.h"
#include "data_files.h"
#include "game_state.h"
#include "hud.h"
#include "objects.h"
#include "picture_files.h"
#include "play.h"
#include "settings.h"
#include "updates.h"

namespace shooter {

uint8_t gameState = 1;
float frameTime = 1.0f;
int32_t lastFrameTime = 0;
std::shared_ptr<fw::TTimer> frameTimer;
std::array<int32_t, 3> fireDelays = {100, 100, 100};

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
fw::Image fieldImage;

namespace {

constexpr uint8_t kTitle = 1;
constexpr uint8_t kInfo = 2;
constexpr uint8_t kPlay = 3;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFullScreenDepth = 32;
constexpr int kHertz = 60;
constexpr int32_t kDefaultFrameRate = 60;
constexpr int32_t kFireDelayMs = 100;

constexpr int kFieldSize = 1000;
constexpr float kFieldHandleX = 200;
constexpr float kFieldHandleY = 400;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

constexpr int kLevelFrame = 6;  // the ship flying level

constexpr int kShipCellWidth = 97;
constexpr int kShipCellHeight = 66;
constexpr int kShipFrames = 13;
constexpr int kPickupCellSize = 50;
constexpr int kPickupFrames = 9;

constexpr float kCentreX = 400;  // where the full-screen pictures go
constexpr float kCentreY = 300;
constexpr float kTitleShipX = 600;
constexpr float kTitleShipY = 360;
constexpr int32_t kBestScoreX = 207;
constexpr int32_t kBestScoreY = 575;
constexpr int32_t kScoreY = 20;  // the score's place at the top right, as in play

// Stops before the first frame: a screen must never meet a missing picture.
fw::Image Require(fw::Image image, const std::string& path) {
    if (!image) fw::RuntimeError("failed to load picture " + path);
    return image;
}

fw::Image Picture(const std::string& path) {
    return Require(fw::LoadImage(path, fw::DEFAULT_IMAGE_FLAGS), path);
}

fw::Image Strip(const std::string& path, int cellWidth, int cellHeight, int count) {
    return Require(
        fw::LoadAnimImage(path, cellWidth, cellHeight, 0, count, fw::DEFAULT_IMAGE_FLAGS), path);
}

std::string PicturePath(const char* file) {
    return std::string(pictures::kFolder) + file;
}

void LoadPictures() {
    playerImage = Strip(PicturePath(pictures::kShip), kShipCellWidth, kShipCellHeight, kShipFrames);
    healthImage =
        Strip(PicturePath(pictures::kHealth), kPickupCellSize, kPickupCellSize, kPickupFrames);
    titleImage = Picture(PicturePath(pictures::kTitle));
    infoImage = Picture(PicturePath(pictures::kInfo));
    gameOverImage = Picture(PicturePath(pictures::kGameOver));
    warningImage = Picture(PicturePath(pictures::kWarning));
    static_assert(std::tuple_size_v<decltype(digitImages)> == pictures::kDigits.size());
    for (size_t i = 0; i < digitImages.size(); ++i) {
        digitImages[i] = Picture(PicturePath(pictures::kDigits[i]));
    }
    static_assert(std::tuple_size_v<decltype(explosionImages)> == pictures::kExplosions.size());
    for (size_t i = 0; i < explosionImages.size(); ++i) {
        explosionImages[i] = Picture(PicturePath(pictures::kExplosions[i]));
    }
    starsImage = Picture(PicturePath(pictures::kStars));
    cloudImage = Picture(PicturePath(pictures::kCloud));
    static_assert(std::tuple_size_v<decltype(laserImages)> == pictures::kLasers.size());
    for (size_t i = 0; i < laserImages.size(); ++i) {
        laserImages[i] = Picture(PicturePath(pictures::kLasers[i]));
    }
}

// Every pixel solid: the rectangle x -200..799, y -400..599 once the handle is set.
void BuildPlayField() {
    fieldImage = fw::CreateImage(kFieldSize, kFieldSize, 1, fw::DEFAULT_IMAGE_FLAGS);
    fw::TPixmap pixels = fw::LockImage(fieldImage, 0, true, true);
    for (int x = 0; x < pixels.width; ++x) {
        for (int y = 0; y < pixels.height; ++y)
            fw::WritePixel(pixels, x, y, kOpaqueBlack);
    }
    fw::UnlockImage(fieldImage, 0);
    fw::SetImageHandle(fieldImage, kFieldHandleX, kFieldHandleY);
}

}  // namespace

void StartUp() {
    CreateContainers();
    fw::AutoMidHandle(true);
    LoadSettings();
    LoadBlueprints();
    LoadPatterns();
    LoadHighScore();
    // The shooter keeps the framework's default caption.
    if (!fw::Graphics(kScreenWidth, kScreenHeight, fullScreen * kFullScreenDepth, kHertz, 0)) {
        fw::RuntimeError("failed to open the display: " + fw::LastGraphicsError().Bytes());
    }
    // A rate of 0 or below would never tick.
    const int32_t rate = frameRate > 0 ? frameRate : kDefaultFrameRate;
    frameTimer = fw::CreateTimer(static_cast<double>(rate));
    LoadPictures();
    fireDelays = {kFireDelayMs, kFireDelayMs, kFireDelayMs};
    BuildPlayField();
    fw::HideMouse();
    fw::SetBlend(fw::ALPHABLEND);
    ResetGame();
    lastFrameTime = fw::MilliSecs();
}

namespace {

void RunScreen() {
    switch (gameState) {
        case kTitle:
            UpdateTitle();
            break;
        case kInfo:
            UpdateInfo();
            break;
        case kPlay:
            UpdatePlay();
            break;
        default:
            break;
    }
}

}  // namespace

void Main() {
    ResetAllGlobals();
    StartUp();
    for (;;) {
        fw::Cls();
        RunScreen();
        frameTime = static_cast<float>(ClockDiff(fw::MilliSecs(), lastFrameTime));
        lastFrameTime = fw::MilliSecs();
        fw::Flip(0);
        if (frameTimer) fw::WaitTimer(frameTimer);
        if (fw::AppTerminate()) break;
    }
}

void UpdateTitle() {
    DrawStars();
    fw::DrawImage(playerImage, kTitleShipX, kTitleShipY, kLevelFrame);
    if (fw::MouseHit(1) != 0) {
        gameState = kInfo;
        ResetGame();
    }
    if (fw::KeyHit(fw::KEY_ESCAPE) != 0) fw::End();
    DrawClouds();
    fw::DrawImage(titleImage, kCentreX, kCentreY, 0);
    DrawNumber(fw::StringFromInt(highScore), kBestScoreX, kBestScoreY);
}

void UpdateInfo() {
    DrawStars();
    fw::DrawImage(playerImage, playerX, playerY, kLevelFrame);
    if (fw::MouseHit(1) != 0) {
        gameState = kPlay;
        fw::MoveMouse(static_cast<int>(playerX), static_cast<int>(playerY));
        ResetGame();
    }
    if (fw::KeyHit(fw::KEY_ESCAPE) != 0) gameState = kTitle;
    DrawClouds();
    DrawHealthBar();
    DrawPowerBar();
    DrawNumber("0", fw::GraphicsWidth() - NumberWidth("0"), kScoreY);
    fw::DrawImage(infoImage, kCentreX, kCentreY, 0);
}

void ResetAllGlobals() {
    gameState = kTitle;
    frameTime = 1.0f;
    lastFrameTime = 0;
    frameTimer = nullptr;
    fireDelays = {kFireDelayMs, kFireDelayMs, kFireDelayMs};
    playerImage = nullptr;
    healthImage = nullptr;
    titleImage = nullptr;
    infoImage = nullptr;
    gameOverImage = nullptr;
    warningImage = nullptr;
    digitImages.fill(nullptr);
    explosionImages.fill(nullptr);
    starsImage = nullptr;
    cloudImage = nullptr;
    laserImages.fill(nullptr);
    fieldImage = nullptr;
    CreateContainers();
    ResetGameStateGlobals();
    ResetHudGlobals();
    ResetSettingsGlobals();
    volleyCounter = 0;
}

}  // namespace shooter
