// The millisecond clock, frame timers and random numbers.
#pragma once

#include <cstdint>
#include <memory>

namespace fw {

// Milliseconds since the system started, signed 32 bits, wrapping.
int32_t MilliSecs();

// A periodic timer. Waiting takes in system events until it has ticked at least once since the
// previous wait; missed ticks are never made up.
class TTimer {
public:
    // Period 1000 / hertz truncated to whole milliseconds (16 ms at 60 Hz); null when hertz
    // gives no positive period.
    static std::shared_ptr<TTimer> Create(double hertz);
    // Period 1 / rate seconds; null when rate is not positive.
    static std::shared_ptr<TTimer> CreateExact(double rate);
    // Blocks until the next tick (at once when one came since the last wait); gives the ticks
    // counted since the previous wait.
    int Wait();
    // The period in milliseconds.
    double PeriodMs() const { return periodMs_; }

    explicit TTimer(double periodMs);

private:
    double periodMs_;
    double startMs_;
    int64_t lastTick_ = 0;  // index of the last tick a wait returned for
};

// The timer of the given rate (period 1 / rate s), or null when none can be made.
std::shared_ptr<TTimer> CreateTimer(double rate);
// Waits on the timer; gives the ticks since the previous wait.
int WaitTimer(const std::shared_ptr<TTimer>& timer);

// A uniform double from the smaller bound (included) to the larger (excluded); equal bounds give
// the bound. The generator starts from the same state at every run.
double Rnd(double a, double b);
// Puts the generator back to its start state.
void ResetRnd();

}  // namespace fw
