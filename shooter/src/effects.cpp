// Explosions and health pickups.
#include "updates.h"

namespace shooter {

void UpdateExplosions() {}

void UpdatePickups() {}

}  // namespace shooter
