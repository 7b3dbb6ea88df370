// The play screen and the player's death.
#include "play.h"

namespace shooter {

void UpdatePlay() {}

void KillPlayer() {}

}  // namespace shooter
