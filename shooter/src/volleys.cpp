// Volleys of the player and of the enemies.
#include "volleys.h"

#include <array>
#include <cstddef>

#include "fw/fw.h"
#include "game_constants.h"
#include "game_pictures.h"
#include "game_state.h"
#include "objects.h"

namespace shooter {

VolleyState volleyGlobals;

namespace {

struct Offset {
    float x;
    float y;
};

// One row of the volley table.
struct VolleyLevel {
    float speed;  // base vertical speed, px/ms
    int32_t damage;
    int shots;
    std::array<Offset, 4> offsets;  // in creation order
};

constexpr double kJitter = 5.0;  // enemy shots: x jitter in [-5, 5)

constexpr std::array<VolleyLevel, kLastWeapon + 1> kVolleys = {{
    {-0.7f, 30, 1, {{{0, 0}}}},
    {-0.8f, 20, 2, {{{5, 0}, {-5, 0}}}},
    {-0.9f, 20, 4, {{{40, 50}, {-40, 50}, {5, 0}, {-5, 0}}}},
}};

// Full power makes the player's level one past the table; the strongest row serves.
int ClampLevel(int level) {
    if (level < 0) return 0;
    if (level > kLastWeapon) return kLastWeapon;
    return level;
}

int HalfHeight(const fw::Image& image) {
    return image ? fw::ImageHeight(image) / 2 : 0;
}

// Adds the shooter's base position to the offsets already in the shot.
void PlaceShot(TShot& shot, const std::shared_ptr<TEnemy>& shooter) {
    const int shotHalf = HalfHeight(shot.image);
    if (!shooter) {
        shot.x = shot.x + playerX;
        shot.y = shot.y + (playerY - static_cast<float>(HalfHeight(playerImage)) -
                           static_cast<float>(shotHalf));
        return;
    }
    const double jitter = fw::Rnd(-kJitter, kJitter);
    shot.x = static_cast<float>(static_cast<double>(shot.x) +
                                (static_cast<double>(shooter->x) + jitter));
    const int enemyHalf = shooter->blueprint ? HalfHeight(shooter->blueprint->image) : 0;
    shot.y = shot.y + (shooter->y + static_cast<float>(enemyHalf) + static_cast<float>(shotHalf));
}

}  // namespace

void FireShot(const std::shared_ptr<TEnemy>& shooter) {
    int level = 0;
    float direction = 1.0f;
    if (!shooter) {
        level = static_cast<int>(power / kMaxPower * 3.0f);
    } else {
        direction = -1.0f;
        level = shooter->blueprint ? shooter->blueprint->weapon : 0;
    }
    level = ClampLevel(level);
    const VolleyLevel& row = kVolleys[static_cast<size_t>(level)];

    auto shot = TShot::Create();
    shot->image = laserImages[static_cast<size_t>(level)];
    shot->owner = shooter;
    shot->vx = 0;
    shot->vy = row.speed * direction;
    shot->damage = row.damage;

    if (row.shots > 1) {
        // Each call makes one shot; the inner calls make the rest before this one is placed, so
        // the shots are placed (and enemy jitters drawn) from the last back to the first.
        ++volleyCounter;
        if (volleyCounter < 1 || volleyCounter > row.shots) volleyCounter = row.shots;
        const Offset& offset = row.offsets[static_cast<size_t>(volleyCounter - 1)];
        shot->x = offset.x;
        shot->y = offset.y;
        if (volleyCounter >= row.shots) {
            volleyCounter = 0;
        } else {
            FireShot(shooter);
        }
    } else {
        shot->x = row.offsets[0].x;
        shot->y = row.offsets[0].y;
    }
    PlaceShot(*shot, shooter);
}

}  // namespace shooter
