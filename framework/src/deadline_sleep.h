// Waiting for a deadline on the monotonic clock at little CPU cost: sleep to shortly before it,
// by a margin learned from how late the system's recent wake-ups came, then spin the rest.
#pragma once

#include <array>
#include <cstddef>

namespace fw::detail {

// The monotonic clock (CLOCK_MONOTONIC) in milliseconds.
double MonotonicMs();

class DeadlineSleeper {
  public:
    // Returns once MonotonicMs() has reached deadlineMs; calls between() once, after the sleep
    // and before the spin, so what came in meanwhile is taken in close to the deadline.
    template <class Between>
    void SleepUntil(double deadlineMs, Between&& between) {
        SleepPart(deadlineMs);
        between();
        SpinUntil(deadlineMs);
    }
    // How far before a deadline the sleep ends, in milliseconds: within [kMinMarginMs,
    // kMaxMarginMs], the most until a few wake-ups are known.
    double MarginMs() const { return marginMs_; }
    // A spin costs CPU for its whole length, while a wake-up later than the most is late
    // whatever the margin: a longer spin only buys the few wake-ups in between.
    static constexpr double kMaxMarginMs = 0.35;
    static constexpr double kMinMarginMs = 0.02;

  private:
    void SleepPart(double deadlineMs);
    static void SpinUntil(double deadlineMs);
    void Learn(double latenessMs);

    static constexpr size_t kWakes = 256;
    std::array<float, kWakes> lateness_{};
    size_t count_ = 0;  // wake-ups seen, the ring holds the last kWakes
    double marginMs_ = kMaxMarginMs;
};

}  // namespace fw::detail
