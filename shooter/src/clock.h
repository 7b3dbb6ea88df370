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

// Int(t + delayMs): the sum in double precision truncated toward zero, wrapped to 32 bits when it
// leaves the clock's range. Delays must stay well within +-2^31 ms.
inline int32_t ClockAt(int32_t t, double delayMs) {
    const double sum = std::trunc(static_cast<double>(t) + delayMs);
    if (!(std::fabs(sum) < 9.0e15)) return t;  // NaN or absurd: leave the schedule where it is
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(sum)));
}

}  // namespace shooter
