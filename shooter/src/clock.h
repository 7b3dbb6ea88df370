// Comparisons and schedules of MilliSecs() values that stay right across the 32-bit wrap.
//
// The clock turns negative after about 24.8 days, so a schedule must never be tested with a plain
// `<`. Use ClockBefore(due, MilliSecs()) for "the time has come", and ClockAt or WrapAdd to make
// a due time; WrapSub gives the distance between two clock values.
#pragma once

#include <cmath>
#include <cstdint>

#include "integers.h"

namespace shooter {

// True when clock value a comes before b (a - b is negative).
inline bool ClockBefore(int32_t a, int32_t b) {
    return WrapSub(a, b) < 0;
}

// The longest delay the clock can place ahead of t: ClockBefore(t + 2^31 - 1, now) stays false
// from now = t until the whole delay has passed, while t + 2^31 compares as before t, due at once.
inline constexpr double kLatestDelayMs = 2147483647.0;

// Int(t + delayMs): the sum in double precision truncated toward zero, wrapped to 32 bits when it
// leaves the clock's range. A longer delay than the clock can place, or NaN, gets the latest time
// it can place, so it never comes due at once; a sum below -9e15 ms gives t.
inline int32_t ClockAt(int32_t t, double delayMs) {
    if (!(delayMs <= kLatestDelayMs)) return WrapAdd(t, INT32_MAX);
    const double sum = std::trunc(static_cast<double>(t) + delayMs);
    if (!(sum > -9.0e15)) return t;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(sum)));
}

}  // namespace shooter
