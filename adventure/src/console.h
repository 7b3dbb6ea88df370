// The console: draws the history and the prompt, and answers typed commands.
#pragma once

#include "fw/list.h"

namespace adventure {

// Never instantiated; holds the console routines.
class TConsole : public fw::Object {
  public:
    // Draws the history rows and the "> " prompt with its blinking cursor; leaves black current.
    static void Draw();
    // Runs the typed line as a command: clears line, appends the answer, may kill or end.
    static void Prozess_eingabe();
};

}  // namespace adventure
