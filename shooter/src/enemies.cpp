// Waves and enemies.
#include "objects.h"
#include "updates.h"

namespace shooter {

void TPattern::Spawn() {}

void UpdateEnemies() {}

}  // namespace shooter
