// Start-up, the frame loop, and the title and info screens.
#include "program.h"

#include "data_files.h"
#include "frame_time.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "objects.h"
#include "play.h"
#include "play_field.h"
#include "settings.h"
#include "volleys.h"

namespace shooter {

// The header's inline references alias these fields, and ResetAllGlobals resets all of them
// together with {}.
ProgramState programGlobals;

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kFullScreenDepth = 32;
constexpr int kHertz = 60;

constexpr float kCentreX = 400;  // where the full-screen pictures go
constexpr float kCentreY = 300;
constexpr float kTitleShipX = 600;
constexpr float kTitleShipY = 360;
constexpr int32_t kBestScoreX = 207;
constexpr int32_t kBestScoreY = 575;

}  // namespace

// Containers are emptied before the data files fill them, and the display opens before any picture
// loads or ResetGame reads the graphics size.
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
    // Starts each run from the fixed delays, in milliseconds per weapon level.
    fireDelays = kFireDelays;
    BuildPlayField();
    fw::HideMouse();
    fw::SetBlend(fw::ALPHABLEND);
    // ResetGame has to run after Graphics, since it places the ship from GraphicsWidth and
    // GraphicsHeight and moves the pointer there.
    ResetGame();
    // The frame clock starts only after loading, once start-up is done.
    lastFrameTime = fw::MilliSecs();
}

namespace {

// A gameState outside the three screen ids draws nothing that frame.
void RunScreen() {
    switch (gameState) {
        case kTitleScreen:
            UpdateTitle();
            break;
        case kInfoScreen:
            UpdateInfo();
            break;
        case kPlayScreen:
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
    // Each frame clears the screen, runs the current screen, measures the time, shows the frame
    // and then waits on the timer, so frameTime covers the previous frame.
    for (;;) {
        fw::Cls();
        RunScreen();
        MeasureFrameTime();
        fw::Flip(0);
        // With no timer the loop runs as fast as Flip allows.
        if (frameTimer) fw::WaitTimer(frameTimer);
        if (fw::AppTerminate()) break;
    }
}

void UpdateTitle() {
    DrawStars();
    fw::DrawImage(playerImage, kTitleShipX, kTitleShipY, kLevelFrame);
    if (fw::MouseHit(1) != 0) {
        gameState = kInfoScreen;
        // Resetting here gives the info screen the ship's starting position and full bars.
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
        gameState = kPlayScreen;
        // The pointer sits on the ship before play begins, so the ship does not jump at the first
        // eased step.
        fw::MoveMouse(static_cast<int>(playerX), static_cast<int>(playerY));
        ResetGame();
    }
    if (fw::KeyHit(fw::KEY_ESCAPE) != 0) gameState = kTitleScreen;
    DrawClouds();
    DrawHealthBar();
    DrawPowerBar();
    // Shows a score of 0 where play puts the score, matching the play screen's layout.
    DrawNumber("0", fw::GraphicsWidth() - NumberWidth("0"), kScoreY);
    fw::DrawImage(infoImage, kCentreX, kCentreY, 0);
}

void ResetAllGlobals() {
    // Resets each state struct to its member defaults; CreateContainers also empties the class
    // lists and blueprint map, which live outside these structs.
    programGlobals = {};
    frameTimeGlobals = {};
    pictureGlobals = {};
    CreateContainers();
    gameStateGlobals = {};
    hudGlobals = {};
    settingsGlobals = {};
    volleyGlobals = {};
}

}  // namespace shooter
