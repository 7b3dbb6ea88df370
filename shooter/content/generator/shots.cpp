// The three shot pictures, ever stronger. They are drawn additively and fly both ways, so each
// is a bright core in a faint halo, the same upside down.
#include "palette.h"
#include "pictures.h"
#include "raster.h"

namespace content {

namespace {

constexpr int kFine = 4;

struct ShotLook {
    int width;
    int height;  // even, so the shot sits exactly on its shooter's edge
    float coreRadius;
    float haloRadius;
    Color core;
    Color halo;
};

Canvas Shot(const ShotLook& look) {
    Canvas fine(look.width * kFine, look.height * kFine);
    const float f = kFine;
    const float cx = look.width * f / 2;
    const float end = look.haloRadius * f;
    const Shape core = Segment({cx, end}, {cx, look.height * f - end}, look.coreRadius * f);
    Glow(fine, core, look.halo, look.haloRadius * f, 0.42f, true);
    Fill(fine, core,
         Linear({cx - look.coreRadius * f, 0}, {cx + look.coreRadius * f, 0},
                {{0, look.core}, {0.5f, Rgb(255, 255, 255)}, {1, look.core}}));
    return fine.Downsample(kFine);
}

}  // namespace

bool WriteShots(const std::string& dir) {
    const ShotLook plain{10, 24, 1.8f, 4, palette::kTrim, palette::kTrim};
    const ShotLook twin{12, 28, 2.1f, 4.5f, Rgb(255, 120, 230), Rgb(230, 80, 255)};
    const ShotLook heavy{16, 34, 2.8f, 6, Rgb(255, 210, 90), palette::kAmber};
    return WriteCanvas(Shot(plain), dir + "/" + pictures::kLasers[0]) &&
           WriteCanvas(Shot(twin), dir + "/" + pictures::kLasers[1]) &&
           WriteCanvas(Shot(heavy), dir + "/" + pictures::kLasers[2]);
}

}  // namespace content
