// Volleys of the player and of the enemies.
#pragma once

#include <cstdint>
#include <memory>

namespace shooter {

class TEnemy;

// The volley being built.
struct VolleyState {
    int32_t volleyCounter = 0;  // shots made so far in the volley being built; 0 between volleys
};
extern VolleyState volleyGlobals;
inline int32_t& volleyCounter = volleyGlobals.volleyCounter;

// One volley: the player's when shooter is null, else the enemy's.
void FireShot(const std::shared_ptr<TEnemy>& shooter);

}  // namespace shooter
