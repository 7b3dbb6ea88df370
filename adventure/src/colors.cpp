/*
 * Holds the six shared text colours as globals. CreateColors fills them through TColor::Create and
 * ResetColors empties them. TColor::Set passes a colour's components to the framework as the
 * current drawing colour. The colours must exist before any text is added or drawn in them.
 */
#include "colors.h"

#include "fw/draw.h"

namespace adventure {

std::shared_ptr<TColor> black;
std::shared_ptr<TColor> red;
std::shared_ptr<TColor> green;
std::shared_ptr<TColor> blue;
std::shared_ptr<TColor> magenta;
std::shared_ptr<TColor> cyan;

namespace {
constexpr int kStrong = 200;
}  // namespace

std::shared_ptr<TColor> TColor::Create(int r, int g, int b) {
    auto color = std::make_shared<TColor>();
    color->r = r;
    color->g = g;
    color->b = b;
    return color;
}

void TColor::Set() {
    fw::SetColor(r, g, b);
}

void CreateColors() {
    black = TColor::Create(0, 0, 0);
    red = TColor::Create(kStrong, 0, 0);
    green = TColor::Create(0, kStrong, 0);
    blue = TColor::Create(0, 0, kStrong);
    magenta = TColor::Create(kStrong, 0, kStrong);
    cyan = TColor::Create(0, kStrong, kStrong);
}

void ResetColors() {
    black.reset();
    red.reset();
    green.reset();
    blue.reset();
    magenta.reset();
    cyan.reset();
}

}  // namespace adventure
