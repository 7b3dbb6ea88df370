// How long a test waits for a condition before it calls it a failure. Only a bound: every wait
// ends as soon as its condition holds, so a generous bound costs nothing when things work and
// keeps a loaded machine (sanitizers, software GL, every core busy) from failing a test.
#pragma once

#include <chrono>

namespace testsupport {

inline constexpr std::chrono::milliseconds kPatience{180000};

}  // namespace testsupport
