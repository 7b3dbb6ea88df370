// One play frame at a heavy and at a typical load, with drawing on and skipped, and start-up to
// the first presented frame. The shipped content's pictures and enemy kinds are used throughout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "frame_time.h"
#include "fw/fw.h"
#include "fw/headless.h"
#include "game_pictures.h"
#include "game_state.h"
#include "objects.h"
#include "play.h"
#include "play_content.h"
#include "program.h"
#include "still_world.h"

namespace {

using namespace shooter;

struct Load {
    int enemies, shots, explosions, pickups;
};

// Fills the lists with a spread-out world: enemies in the upper screen, half the shots the
// player's and half the enemies', explosions and pickups scattered; nothing due to spawn or fire.
void BuildWorld(const Load& load, const std::vector<std::shared_ptr<TBlueprint>>& kinds) {
    test::StartStillWorld(400, 530, 1500);
    const int32_t now = fw::MilliSecs();
    for (int i = 0; i < load.enemies; ++i) {
        auto enemy = TEnemy::Create();
        enemy->blueprint = kinds[static_cast<size_t>(i) % kinds.size()];
        enemy->hitPoints = enemy->blueprint->hitPoints;
        enemy->x = static_cast<float>(40 + (i * 37) % 720);
        enemy->y = static_cast<float>(-300 + (i * 53) % 700);
        enemy->nextShotTime = now + 1000000;
    }
    for (int i = 0; i < load.shots; ++i) {
        auto shot = TShot::Create();
        shot->image = laserImages[static_cast<size_t>(i % 3)];
        shot->vy = i % 2 ? -0.8f : 0.8f;
        shot->damage = 20;
        shot->x = static_cast<float>(10 + (i * 13) % 780);
        shot->y = static_cast<float>(-350 + (i * 29) % 900);
        if (i % 2 == 0) shot->owner = TEnemy::list().FirstLink()->Value();
    }
    for (int i = 0; i < load.explosions; ++i) {
        auto explosion = TExplosion::Create();
        explosion->x = static_cast<float>(50 + i * 23 % 700);
        explosion->y = static_cast<float>(50 + i * 31 % 500);
        explosion->kind = i % 7 == 0 ? 1 : 0;
    }
    for (int i = 0; i < load.pickups; ++i) {
        auto pickup = THealthPickup::Create();
        pickup->y = static_cast<float>(-40 + i * 47 % 400);
    }
}

void PlayFrame(benchmark::State& state, const Load& load) {
    shooter::test::ContentCopy content("shooter_play_bench");
    fw::headless::Options options;
    options.draw = state.range(0) != 0;
    options.onFlip = [&](int) {
        std::vector<std::shared_ptr<TBlueprint>> kinds;
        for (const auto& entry : TBlueprint::byName())
            kinds.push_back(entry.second);
        gameState = 3;
        frameTime = 16;
        for (auto _ : state) {
            state.PauseTiming();
            BuildWorld(load, kinds);
            state.ResumeTiming();
            fw::Cls();
            UpdatePlay();
        }
        return false;
    };
    const auto result = shooter::test::RunShooter(options);
    if (result.status != 0) state.SkipWithError(result.message.c_str());
}

// 200 enemies, 600 shots, 30 explosions, 10 pickups.
void BM_PlayFrameHeavy(benchmark::State& state) {
    PlayFrame(state, {200, 600, 30, 10});
}
BENCHMARK(BM_PlayFrameHeavy)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// About what the shipped content shows on screen during a game.
void BM_PlayFrameTypical(benchmark::State& state) {
    PlayFrame(state, {12, 40, 3, 1});
}
BENCHMARK(BM_PlayFrameTypical)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up with the shipped content up to its first presented frame (drawing on).
void BM_StartupToFirstFrame(benchmark::State& state) {
    shooter::test::ContentCopy content("shooter_play_bench_start");
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point presented = start;
        fw::headless::Options options;
        options.onFlip = [&](int) {
            presented = std::chrono::steady_clock::now();
            return false;
        };
        const auto result = shooter::test::RunShooter(options);
        if (result.status != 0) state.SkipWithError(result.message.c_str());
        state.SetIterationTime(std::chrono::duration<double>(presented - start).count());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
