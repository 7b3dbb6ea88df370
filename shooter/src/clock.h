// Comparisons and sums of MilliSecs() values that stay right across the 32-bit wrap.
//
// The clock turns negative after about 24.8 days, so a schedule must never be tested with a plain
// `<`. Use ClockBefore(due, MilliSecs()) for "the time has come", and ClockAt / ClockAdd to make a
// due time. The arithmetic is done unsigned, so nothing overflows.
#pragma once

#include <cmath>
#include <cstdint>

namespace shooter {

// a - b as a signed distance in milliseconds, with wrap-around.
inline int32_t ClockDiff(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// True when clock value a comes before b (a - b is negative).
inline bool ClockBefore(int32_t a, int32_t b) {
    return ClockDiff(a, b) < 0;
}

// The clock value ms milliseconds after t, with wrap-around.
inline int32_t ClockAdd(int32_t t, int32_t ms) {
    return static_cast<int32_t>(static_cast<uint32_t>(t) + static_cast<uint32_t>(ms));
}

// Int(t + delayMs): the sum in double precision truncated toward zero, wrapped to 32 bits when it
// leaves the clock's range. Delays must stay well within +-2^31 ms.
inline int32_t ClockAt(int32_t t, double delayMs) {
    const double sum = std::trunc(static_cast<double>(t) + delayMs);
    if (!(std::fabs(sum) < 9.0e15)) return t;  // NaN or absurd: leave the schedule where it is
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(sum)));
}

}  // namespace shooter
