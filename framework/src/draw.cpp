// Drawing state and the line and rectangle primitives.
#include "fw/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "internal.h"
#include "pixel_grid.h"

namespace fw {

namespace detail {

SDL_BlendMode CurrentSdlBlend() {
    return State().blend == LIGHTBLEND ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void CurrentModulation(Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    const DrawState& s = State();
    r = static_cast<Uint8>(s.r);
    g = static_cast<Uint8>(s.g);
    b = static_cast<Uint8>(s.b);
    a = static_cast<Uint8>(std::lround(s.alpha * 255.0));
}

}  // namespace detail

namespace {

using detail::PixelOf;

int ClampComponent(int v) {
    return std::clamp(v, 0, 255);
}

// Sets the renderer's colour and blend for a primitive; null when nothing is drawn.
SDL_Renderer* PrepareRenderer() {
    SDL_Renderer* renderer = detail::Renderer();
    if (!renderer) return nullptr;
    Uint8 r, g, b, a;
    detail::CurrentModulation(r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, detail::CurrentSdlBlend());
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    return renderer;
}

// Cuts a line that reaches far outside the drawing area down to a margin around it, so a wild
// end point costs no more than a line across the screen. Lines near the screen are untouched.
// False when nothing of the line comes near the screen. A cut end is always drawn.
bool ClipToMargin(double& x1, double& y1, double& x2, double& y2, bool& lastPixel) {
    constexpr double kMargin = 1024;
    const double left = -kMargin, top = -kMargin;
    const double right = detail::ViewportWidth() + kMargin;
    const double bottom = detail::ViewportHeight() + kMargin;
    auto inside = [&](double x, double y) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    if (inside(x1, y1) && inside(x2, y2)) return true;
    // Liang-Barsky on the margin box. The coordinate of the side that cuts is set exactly, as
    // interpolating from a huge end point loses the small part.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    int side0 = -1, side1 = -1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    const double edge[4] = {left, right, top, bottom};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t0) t0 = t, side0 = i;
        } else {
            if (t < t1) t1 = t, side1 = i;
        }
        if (t0 > t1) return false;
    }
    auto cut = [&](double t, int side, double& x, double& y) {
        x = side == 0 || side == 1 ? edge[side] : std::clamp(x1 + t * dx, left, right);
        y = side == 2 || side == 3 ? edge[side] : std::clamp(y1 + t * dy, top, bottom);
    };
    double nx1 = x1, ny1 = y1, nx2 = x2, ny2 = y2;
    if (side0 >= 0) cut(t0, side0, nx1, ny1);
    if (side1 >= 0) {
        cut(t1, side1, nx2, ny2);
        lastPixel = true;
    }
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

}  // namespace

void SetClsColor(int r, int g, int b) {
    detail::DrawState& s = detail::State();
    s.clsR = ClampComponent(r);
    s.clsG = ClampComponent(g);
    s.clsB = ClampComponent(b);
}

void SetColor(int r, int g, int b) {
    detail::DrawState& s = detail::State();
    s.r = ClampComponent(r);
    s.g = ClampComponent(g);
    s.b = ClampComponent(b);
}

void GetColor(int& r, int& g, int& b) {
    const detail::DrawState& s = detail::State();
    r = s.r;
    g = s.g;
    b = s.b;
}

void SetAlpha(double alpha) {
    // NaN counts as transparent rather than leaking into the modulation.
    detail::State().alpha = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
}

double GetAlpha() {
    return detail::State().alpha;
}

void SetBlend(int mode) {
    detail::State().blend = mode;
}

int GetBlend() {
    return detail::State().blend;
}

void SetScale(double sx, double sy) {
    detail::State().scaleX = static_cast<float>(sx);
    detail::State().scaleY = static_cast<float>(sy);
    detail::State().scaled = detail::State().scaleX != 1.0f || detail::State().scaleY != 1.0f;
}

void GetScale(float& sx, float& sy) {
    sx = detail::State().scaleX;
    sy = detail::State().scaleY;
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    SDL_Renderer* renderer = PrepareRenderer();
    if (!renderer) return;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipToMargin(ax, ay, bx, by, lastPixel)) return;
    // Our own stepping, so the end pixel follows the flag the same way on every renderer.
    int x = PixelOf(static_cast<float>(ax)), y = PixelOf(static_cast<float>(ay));
    const int ex = PixelOf(static_cast<float>(bx)), ey = PixelOf(static_cast<float>(by));
    const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
    const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    int err = dx + dy;
    const int width = detail::ViewportWidth(), height = detail::ViewportHeight();
    std::vector<SDL_Point> points;
    auto plot = [&](int px, int py) {
        if (px >= 0 && py >= 0 && px < width && py < height) points.push_back({px, py});
    };
    while (x != ex || y != ey) {
        plot(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (lastPixel) plot(ex, ey);
    if (points.empty()) return;
    SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
}

void DrawRect(float x, float y, float w, float h) {
    SDL_Renderer* renderer = PrepareRenderer();
    if (!renderer) return;
    int left = PixelOf(std::min(x, x + w)), right = PixelOf(std::max(x, x + w));
    int top = PixelOf(std::min(y, y + h)), bottom = PixelOf(std::max(y, y + h));
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, detail::ViewportWidth());
    bottom = std::min(bottom, detail::ViewportHeight());
    if (right <= left || bottom <= top) return;
    SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace fw
