// Feeds arbitrary bytes to the PNG decoder.
#include <cstddef>
#include <cstdint>

#include "fw/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::PngPixels out;
    if (fw::DecodePng(data, size, out)) {
        // A decoded picture must hold exactly its pixels.
        if (out.argb.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
            __builtin_trap();
    }
    return 0;
}
