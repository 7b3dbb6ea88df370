// Frame timers paced on a fixed grid of ticks, and the millisecond clock.
#include "fw/timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend.h"

namespace fw {

int32_t MilliSecs() {
    return detail::CurrentBackend().MilliSecs();
}

TTimer::TTimer(double periodMs) : periodMs_(periodMs), startMs_(detail::CurrentBackend().NowMs()) {}

std::shared_ptr<TTimer> TTimer::Create(double hertz) {
    if (!(hertz > 0)) return nullptr;
    double period = std::floor(1000.0 / hertz);
    if (!(period >= 1) || !std::isfinite(period)) return nullptr;
    return std::make_shared<TTimer>(period);
}

std::shared_ptr<TTimer> TTimer::CreateExact(double rate) {
    if (!(rate > 0)) return nullptr;
    double period = 1000.0 / rate;
    if (!(period > 0) || !std::isfinite(period)) return nullptr;
    return std::make_shared<TTimer>(period);
}

int TTimer::Wait() {
    detail::Backend& backend = detail::CurrentBackend();
    backend.PumpEvents();
    // Ticks lie on the grid start + k * period; a late wait drops the ticks it missed instead
    // of hurrying through them.
    auto tickAt = [this](double now) {
        double k = std::floor((now - startMs_) / periodMs_);
        if (!(k < 9.0e18)) return std::numeric_limits<int64_t>::max() / 2;
        return static_cast<int64_t>(k);
    };
    int64_t current = tickAt(backend.NowMs());
    if (current <= lastTick_) {
        int64_t next = lastTick_ + 1;
        backend.WaitUntil(startMs_ + static_cast<double>(next) * periodMs_);
        // Rounding may put the reading a hair before the grid point it waited for.
        current = std::max(tickAt(backend.NowMs()), next);
    }
    int64_t ticks = current - lastTick_;
    lastTick_ = current;
    return ticks > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(ticks);
}

std::shared_ptr<TTimer> CreateTimer(double rate) {
    return TTimer::CreateExact(rate);
}

int WaitTimer(const std::shared_ptr<TTimer>& timer) {
    return timer ? timer->Wait() : 0;
}

}  // namespace fw
