// Volleys of the player and of the enemies.
#include <memory>

#include "objects.h"
#include "updates.h"

namespace shooter {

int32_t volleyCounter = 0;

void FireShot(const std::shared_ptr<TEnemy>& shooter) {
    (void)shooter;
}

}  // namespace shooter
