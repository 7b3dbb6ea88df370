// Shots in flight and what they hit.
#include "updates.h"

namespace shooter {

void UpdateShots() {}

}  // namespace shooter
