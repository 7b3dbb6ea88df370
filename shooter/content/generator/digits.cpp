// The ten digit pictures: icy lettering with a dark edge, readable over stars and fire alike.
#include "digits.h"

#include <string>

#include "lettering.h"
#include "palette.h"
#include "pictures.h"

namespace content {

namespace {

TextStyle DigitStyle() {
    TextStyle s;
    s.height = 22;
    s.weight = 0.2f;
    // The gradient runs from y = 4 to y = 26 within the 30-pixel picture, ink at the top to pale
    // blue at the bottom.
    s.paint = Linear({0, 4}, {0, 26}, {{0, palette::kInk}, {1, Rgb(150, 200, 255)}});
    s.glow = palette::kHalo;
    s.glowRadius = 4;
    s.glowPeak = 0.35f;
    s.shadow = {0, 0, 0, 0.7f};
    s.shadowOffset = {1.2f, 1.5f};
    return s;
}

}  // namespace

int DigitWidth(int digit) {
    // DigitPicture sizes its canvas from this and centres the digit on it.
    return digit == 1 ? 18 : 24;
}

Canvas DigitPicture(int digit) {
    Canvas c(DigitWidth(digit), kDigitHeight);
    DrawTextCentred(c, std::string(1, static_cast<char>('0' + digit)),
                    {DigitWidth(digit) / 2.0f, kDigitHeight / 2.0f}, DigitStyle());
    return c;
}

bool WriteDigits(const std::string& dir) {
    for (size_t d = 0; d < pictures::kDigits.size(); ++d) {
        // Picture d goes to kDigits[d], so that list must run in order from 0; the loop stops at
        // the first failed write.
        if (!WriteCanvas(DigitPicture(static_cast<int>(d)), dir + "/" + pictures::kDigits[d])) {
            return false;
        }
    }
    return true;
}

}  // namespace content
