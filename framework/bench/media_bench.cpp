// Speed of the mask overlap test beside the per-pixel reference, and of loading a picture.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fw/image.h"
#include "fw/png.h"

namespace {

using fw::Image;

// A ship frame shaped like an arrowhead widening downward, inside transparent margins.
Image MakeShip() {
    const Image ship = fw::CreateImage(97, 66);
    fw::TPixmap p = fw::LockImage(ship);
    for (int y = 4; y <= 61; ++y) {
        const double half = (y - 4) * 0.75 + 2;
        for (int x = 0; x < 97; ++x)
            if (std::abs(x - 48) <= half) fw::WritePixel(p, x, y, 0xff8090a0);
    }
    fw::UnlockImage(ship);
    fw::MidHandleImage(ship);
    return ship;
}

// A round enemy of radius 25 in a 60 x 60 frame.
Image MakeEnemy() {
    const Image enemy = fw::CreateImage(60, 60);
    fw::TPixmap p = fw::LockImage(enemy);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (std::hypot(x + 0.5 - 30, y + 0.5 - 30) <= 25) fw::WritePixel(p, x, y, 0xffc04020);
    fw::UnlockImage(enemy);
    fw::MidHandleImage(enemy);
    return enemy;
}

// The play field: opaque, handle at (200, 400).
Image MakeField() {
    const Image field = fw::CreateImage(1000, 1000);
    fw::TPixmap p = fw::LockImage(field);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            fw::WritePixel(p, x, y, 0xffffffff);
    fw::UnlockImage(field);
    fw::SetImageHandle(field, 200, 400);
    return field;
}

struct Case {
    const char* name;
    bool againstField;
    int shipX, shipY;  // the other image sits at (0, 0)
    bool hit;
};

// Ship screen origin = (x - 49, y - 33); enemy disc centre = its position; field covers
// x -200 .. 799, y -400 .. 599.
const Case kCases[] = {
    {"field/first_rows", true, 400, 300, true},
    {"field/last_rows", true, 839, 300, true},   // only ship columns 0-9 inside
    {"field/near_miss", true, 823, 602, false},  // the top-left transparent corner inside
    {"field/apart", true, 2000, 2000, false},
    {"enemy/first_rows", false, 0, 20, true},   // the disc over the ship's tip
    {"enemy/last_rows", false, 60, -48, true},  // the disc beside a wing tip
    {"enemy/near_miss", false, 39, 23, false},  // the disc in the ship's top-left corner
    {"enemy/apart", false, 200, 0, false},
};

void RunCase(benchmark::State& state, const Case& c, bool reference) {
    static const Image ship = MakeShip(), enemy = MakeEnemy(), field = MakeField();
    const Image& other = c.againstField ? field : enemy;
    const auto test = reference ? fw::ImagesCollideReference : fw::ImagesCollide;
    if (test(ship, c.shipX, c.shipY, 0, other, 0, 0, 0) != c.hit ||
        fw::ImagesCollideReference(ship, c.shipX, c.shipY, 0, other, 0, 0, 0) != c.hit) {
        state.SkipWithError("the placement does not give the intended answer");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(test(ship, c.shipX, c.shipY, 0, other, 0, 0, 0));
}

// A ship against enemies all around it, and against the play field near its bottom-right
// corner where the ship leaves it: random placements in a fixed order, one test per iteration.
struct Mix {
    const char* name;
    bool againstField;
    int x0, y0, span;  // ship positions x0 .. x0 + span - 1, likewise y
};

const Mix kMixes[] = {
    {"mixed/enemy", false, -100, -100, 200},
    {"mixed/field_edge", true, 700, 500, 300},
};

void RunMix(benchmark::State& state, const Mix& m, bool reference) {
    static const Image ship = MakeShip(), enemy = MakeEnemy(), field = MakeField();
    const Image& other = m.againstField ? field : enemy;
    const auto test = reference ? fw::ImagesCollideReference : fw::ImagesCollide;
    std::mt19937 rng(20261216);
    std::vector<std::pair<int, int>> places(4096);
    for (auto& [x, y] : places) {
        x = m.x0 + static_cast<int>(rng() % static_cast<unsigned>(m.span));
        y = m.y0 + static_cast<int>(rng() % static_cast<unsigned>(m.span));
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [x, y] = places[i++ & (places.size() - 1)];
        benchmark::DoNotOptimize(test(ship, x, y, 0, other, 0, 0, 0));
    }
}

void LoadPicture(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("fw_bench_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::vector<uint32_t> argb(800 * 600);
    uint32_t seed = 1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Smooth gradients with some grain, as a painted backdrop has.
            const uint32_t r = static_cast<uint32_t>(x * 255 / 799),
                           g = static_cast<uint32_t>(y * 255 / 599);
            const uint32_t b = (seed >> 28) + 100, a = (x + y) % 256;
            argb[static_cast<size_t>(y * 800 + x)] = a << 24 | r << 16 | g << 8 | b;
        }
    if (!fw::WritePngFile(path, 800, 600, argb)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    for (auto _ : state) {
        const Image image = fw::LoadImage(path);
        if (!image) state.SkipWithError("cannot load the picture");
        benchmark::DoNotOptimize(image.get());
    }
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("ImagesCollide/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { RunCase(s, c, false); });
        benchmark::RegisterBenchmark((std::string("ImagesCollideReference/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { RunCase(s, c, true); });
    }
    for (const Mix& m : kMixes) {
        benchmark::RegisterBenchmark((std::string("ImagesCollide/") + m.name).c_str(),
                                     [&m](benchmark::State& s) { RunMix(s, m, false); });
        benchmark::RegisterBenchmark((std::string("ImagesCollideReference/") + m.name).c_str(),
                                     [&m](benchmark::State& s) { RunMix(s, m, true); });
    }
    benchmark::RegisterBenchmark("LoadImage/800x600_rgba", LoadPicture)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
