// Text colours: TColor and the six shared colours every history line is drawn in.
#pragma once

#include <memory>

#include "fw/list.h"

namespace adventure {

// A drawing colour; components are stored as given, without clamping.
class TColor : public fw::Object {
  public:
    int r = 0;  // red component
    int g = 0;  // green component
    int b = 0;  // blue component

    // A new colour with the given components.
    static std::shared_ptr<TColor> Create(int r, int g, int b);
    // Makes this the current drawing colour.
    void Set();
};

// The six text colours, created once at start-up; the strong component is 200.
extern std::shared_ptr<TColor> black;
extern std::shared_ptr<TColor> red;
extern std::shared_ptr<TColor> green;
extern std::shared_ptr<TColor> blue;
extern std::shared_ptr<TColor> magenta;
extern std::shared_ptr<TColor> cyan;

// Creates the six colours in their fixed order: black, red, green, blue, magenta, cyan.
void CreateColors();
// Drops the six colours (back to the state before start-up).
void ResetColors();

}  // namespace adventure
