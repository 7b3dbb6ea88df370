// The play screen, a new game and game over.
#pragma once

namespace shooter {

// One frame of the play screen.
void UpdatePlay();
// Starts a new game.
void ResetGame();
// Ends the game: health 0, game over, best score saved, the player's explosion.
void KillPlayer();

}  // namespace shooter
