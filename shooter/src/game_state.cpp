// The globals of one game.
#include "game_state.h"

namespace shooter {

GameState gameStateGlobals;

}  // namespace shooter
