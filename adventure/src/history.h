// The output history: coloured lines, newest last, at most five.
#pragma once

#include <memory>

#include "colors.h"
#include "fw/list.h"
#include "fw/string.h"

namespace adventure {

// One line of the history and the shared colour it is drawn in.
class TTxt : public fw::Object {
  public:
    fw::String t;                   // the text, possibly empty
    std::shared_ptr<TColor> color;  // one of the six shared colours, not owned

    // Appends a line to txtlist, dropping the oldest line beyond five.
    static void Addtext(const fw::String& t, const std::shared_ptr<TColor>& color);
};

// Most lines the history keeps.
constexpr int kHistoryLines = 5;

// The history, oldest line first; created by start-up, emptied by Restart.
extern std::shared_ptr<fw::TList<TTxt>> txtlist;

}  // namespace adventure
