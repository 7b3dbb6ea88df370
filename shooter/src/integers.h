// The game's integer arithmetic: 32-bit sums that wrap, and floats made whole.
#pragma once

#include <cstdint>

namespace shooter {

// a + b in 32-bit two's complement: kind values from the data files may be anything, the clock
// wraps after about 24.8 days, and the game's integers wrap rather than being undefined.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// a - b, wrapping the same way; between two clock values, the signed distance in ms.
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// v truncated toward zero, the way positions become whole pixels for the overlap tests; values
// beyond the 32-bit range (and NaN, as 0) are held at its ends instead of being undefined.
inline int32_t Int(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace shooter
