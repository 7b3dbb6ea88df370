#include "history.h"

namespace adventure {

std::shared_ptr<fw::TList<TTxt>> txtlist;

void TTxt::Addtext(const fw::String& t, const std::shared_ptr<TColor>& color) {
    auto txt = std::make_shared<TTxt>();
    txt->t = t;
    txt->color = color;
    txtlist->AddLast(txt);
    // Every call adds one line, so dropping one keeps the cap.
    if (txtlist->Count() > kHistoryLines) txtlist->FirstLink()->Remove();
}

}  // namespace adventure
