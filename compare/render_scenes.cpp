// The scenes: pictures at fractions of a pixel, scaled and mirrored, tiled layers, blends at
// partial alpha, and the games' own screens with their state held still.
#include "render_scenes.h"

#include <cstdint>
#include <memory>

#include "../adventure/src/program.h"
#include "frame_time.h"
#include "fw/fw.h"
#include "game_pictures.h"
#include "game_state.h"
#include "hud.h"
#include "objects.h"
#include "play.h"
#include "program.h"
#include "still_world.h"

namespace compare {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Pictures {
    fw::Image white;  // 2 x 1 white
    fw::Image edge;   // 2 x 1: white, then black
    fw::Image ramp;   // 6 x 5, every texel its own colour, half of them part transparent
    fw::Image ramp2;  // the same, nearest sampling
    fw::Image tile;   // 13 x 7, opaque, its own colour per texel
    fw::Image glow;   // 9 x 9, a soft disc, for light blending
};

Pictures& Pics() {
    static Pictures& pictures = *new Pictures;  // lives to the process's end
    return pictures;
}

fw::Image Made(int w, int h, int flags, uint32_t (*texel)(int x, int y)) {
    fw::Image image = fw::CreateImage(w, h, 1, flags);
    fw::TPixmap p = fw::LockImage(image);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fw::WritePixel(p, x, y, texel(x, y));
    fw::UnlockImage(image);
    return image;
}

uint32_t RampTexel(int x, int y) {
    const uint32_t alpha = (x + y) % 2 ? 0xff : 0x90;
    return alpha << 24 | static_cast<uint32_t>(40 * x + 30) << 16 |
           static_cast<uint32_t>(50 * y + 20) << 8 | static_cast<uint32_t>(200 - 25 * x);
}

uint32_t TileTexel(int x, int y) {
    return 0xff000000u | static_cast<uint32_t>(x * 19) << 16 | static_cast<uint32_t>(y * 36) << 8 |
           static_cast<uint32_t>(255 - x * 9 - y * 11);
}

uint32_t GlowTexel(int x, int y) {
    const int d2 = (x - 4) * (x - 4) + (y - 4) * (y - 4);
    const int a = d2 >= 20 ? 0 : 255 - d2 * 12;
    return static_cast<uint32_t>(a) << 24 | 0xffc060u;
}

void SetUpPictures() {
    fw::AppTitle("render probe");
    if (!fw::Graphics(kWidth, kHeight))
        fw::RuntimeError("no display: " + fw::LastGraphicsError().Bytes());
    Pictures& p = Pics();
    p.white = Made(2, 1, fw::DEFAULT_IMAGE_FLAGS, [](int, int) { return 0xffffffffu; });
    p.edge = Made(2, 1, fw::DEFAULT_IMAGE_FLAGS,
                  [](int x, int) { return x == 0 ? 0xffffffffu : 0xff000000u; });
    p.ramp = Made(6, 5, fw::DEFAULT_IMAGE_FLAGS, RampTexel);
    p.ramp2 = Made(6, 5, fw::MASKEDIMAGE, RampTexel);
    p.tile = Made(13, 7, fw::DEFAULT_IMAGE_FLAGS, TileTexel);
    p.glow = Made(9, 9, fw::DEFAULT_IMAGE_FLAGS, GlowTexel);
}

void Begin() {
    fw::SetClsColor(0, 0, 64);
    fw::Cls();
    fw::SetColor(255, 255, 255);
    fw::SetAlpha(1);
    fw::SetBlend(fw::ALPHABLEND);
    fw::SetScale(1, 1);
}

void FractionsFrame() {
    Begin();
    const Pictures& p = Pics();
    const float steps[] = {0, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i) {
        const float f = steps[i];
        const float row = 4.0f + 12.0f * static_cast<float>(i);
        fw::DrawImage(p.white, 10 + f, row);
        fw::DrawImage(p.edge, 20 + f, row + f);
        fw::DrawImage(p.ramp, 30 + f, row + f);
        fw::DrawImage(p.ramp2, 45 + f, row + f);
        fw::DrawImage(p.ramp, 60.5f + f, row + 0.25f);
        // At the left and top edges, partly off the frame.
        fw::DrawImage(p.white, -0.5f - f, row);
        fw::DrawImage(p.white, -1.5f + f, row + 6);
        fw::DrawImage(p.ramp, 80 + 10 * static_cast<float>(i), -2.5f - f);
        fw::DrawImage(p.ramp, -3.25f - f, 60 + 8 * static_cast<float>(i));
    }
}

void ScaledFrame() {
    Begin();
    const Pictures& p = Pics();
    fw::SetScale(5.5, 3.25);
    fw::DrawImage(p.ramp, 10.25f, 8.5f);
    fw::DrawImage(p.ramp2, 60.75f, 8.25f);
    fw::SetScale(-4, 4);  // mirrored about the handle
    fw::DrawImage(p.ramp, 150.5f, 10.75f);
    fw::SetScale(12, 12);
    fw::DrawImage(p.edge, 180.25f, 20.5f);
    fw::SetScale(0.5, 0.75);
    fw::DrawImage(p.tile, 240.5f, 30.25f);
    fw::SetScale(2.5, 2.5);
    fw::DrawImage(p.ramp, -4.75f, 120.5f);
}

void TiledFrame() {
    Begin();
    const Pictures& p = Pics();
    fw::TileImage(p.tile, 3.25f, -2.5f);
    fw::SetBlend(fw::LIGHTBLEND);
    fw::SetAlpha(0.6);
    fw::TileImage(p.glow, 0.75f, 100.375f);
}

void BlendsFrame() {
    Begin();
    const Pictures& p = Pics();
    fw::TileImage(p.tile, 0, 0);
    const struct {
        int blend;
        double alpha;
        int r, g, b;
    } rows[] = {
        {fw::ALPHABLEND, 0.5, 255, 255, 255}, {fw::ALPHABLEND, 0.3, 255, 128, 64},
        {fw::ALPHABLEND, 0.8, 100, 200, 255}, {fw::LIGHTBLEND, 0.5, 255, 255, 255},
        {fw::LIGHTBLEND, 0.25, 80, 255, 160}, {fw::LIGHTBLEND, 1, 255, 255, 255},
    };
    float y = 6.5f;
    for (const auto& row : rows) {
        fw::SetBlend(row.blend);
        fw::SetAlpha(row.alpha);
        fw::SetColor(row.r, row.g, row.b);
        fw::SetScale(3, 3);
        fw::DrawImage(p.ramp, 12.25f, y);
        fw::DrawImage(p.glow, 60.75f, y + 0.25f);
        fw::SetScale(1, 1);
        fw::DrawImage(p.glow, 110.5f, y + 0.5f);
        y += 31;
    }
}

// The shooter, started up as the program does, in its program folder.
void ShooterSetUp() {
    shooter::ResetAllGlobals();
    shooter::StartUp();
}

// The backdrop layers at fractions of a pixel, held there frame after frame.
void HoldBackdrop() {
    shooter::starsOffset = 37.375f;
    shooter::cloudOffset = 101.6f;
    shooter::frameTime = 16;
}

void TitleFrame() {
    HoldBackdrop();
    shooter::gameState = 1;
    fw::Cls();
    shooter::UpdateTitle();
}

void InfoFrame() {
    HoldBackdrop();
    shooter::gameState = 2;
    shooter::ResetGame();
    fw::Cls();
    shooter::UpdateInfo();
}

// A spread-out world at fractions of a pixel: nothing due to spawn or fire, and nothing that
// changes with the clock (the pickup's turning, the power bar's flashing).
void PlayFrame() {
    using namespace shooter;
    HoldBackdrop();
    fw::ResetRnd();
    test::StartStillWorld(400.25f, 530.5f, 0);  // the power bar's fill flashes with the clock
    const int32_t now = fw::MilliSecs();
    gameState = 3;
    fw::MoveMouse(400, 530);
    int i = 0;
    for (const auto& entry : TBlueprint::byName()) {
        auto enemy = TEnemy::Create();
        enemy->blueprint = entry.second;
        enemy->hitPoints = enemy->blueprint->hitPoints;
        enemy->x = 60.25f + static_cast<float>(i * 97 % 680) + 0.25f * static_cast<float>(i % 4);
        enemy->y = 40.5f + static_cast<float>(i * 61 % 300) + 0.125f * static_cast<float>(i % 3);
        enemy->nextShotTime = now + 1000000;
        ++i;
    }
    for (int s = 0; s < 16; ++s) {
        auto shot = TShot::Create();
        shot->image = laserImages[static_cast<size_t>(s % 3)];
        shot->vy = -0.8f;
        shot->damage = 1;
        shot->x = 30.75f + static_cast<float>(s * 47 % 740);
        shot->y = 380.25f + static_cast<float>(s * 13 % 120);
    }
    auto explosion = TExplosion::Create();
    explosion->x = 500.5f;
    explosion->y = 420.25f;
    fw::Cls();
    UpdatePlay();
}

}  // namespace

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene>& scenes = *new std::vector<Scene>{
        {"fractions", SetUpPictures, FractionsFrame, nullptr, false},
        {"scaled", SetUpPictures, ScaledFrame, nullptr, false},
        {"tiled", SetUpPictures, TiledFrame, nullptr, false},
        {"blends", SetUpPictures, BlendsFrame, nullptr, false},
        {"adventure", nullptr, nullptr, adventure::Main, false},
        {"shooter-title", ShooterSetUp, TitleFrame, nullptr, true},
        {"shooter-info", ShooterSetUp, InfoFrame, nullptr, true},
        {"shooter-play", ShooterSetUp, PlayFrame, nullptr, true},
    };
    return scenes;
}

const Scene* FindScene(const std::string& name) {
    for (const Scene& scene : Scenes())
        if (scene.name == name) return &scene;
    return nullptr;
}

}  // namespace compare
