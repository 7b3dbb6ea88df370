// Waiting for a deadline: an absolute sleep to the deadline less the learned margin, then a spin.
#include "deadline_sleep.h"

#include <time.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>

namespace fw::detail {
namespace {

// The margin covers the 99th percentile of the recent wake-ups' lateness.
constexpr double kPercentile = 0.99;

timespec ToTimespec(double ms) {
    const double seconds = std::floor(ms / 1000.0);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = std::clamp(static_cast<long>((ms - seconds * 1000.0) * 1.0e6), 0L, 999'999'999L);
    return ts;
}

#if defined(__linux__)
// The kernel's sched_attr, which libc does not declare.
struct SchedAttr {
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime, deadline, period;
};
constexpr uint64_t kShortSliceNs = 100'000;  // the shortest slice the kernel grants
#endif

// Asked once per waiting thread, so that its wake-ups come when asked. Linux lets a sleeper
// wake up to 50 us late by default to batch timers. And on a busy core a woken thread waits
// for the running one's slice to end, milliseconds with the default slice, unless its own
// slice is shorter: the fair scheduler lets a thread that asks for a short slice preempt on
// wake-up (Linux 6.12 on; older kernels ignore the request). Both stay within what any
// unprivileged thread may ask; the thread's policy and nice value are kept.
void PrepareForPreciseWakeUps() {
#if defined(__linux__)
    thread_local const bool done = [] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        SchedAttr attr{};
        if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0U) != 0) return false;
        if (attr.policy != SCHED_OTHER && attr.policy != SCHED_BATCH) return false;
        attr.size = sizeof attr;
        attr.flags = 0;
        attr.runtime = kShortSliceNs;
        return syscall(SYS_sched_setattr, 0, &attr, 0U) == 0;
    }();
    (void)done;
#endif
}

void SleepTo(double ms) {
    PrepareForPreciseWakeUps();
    const timespec ts = ToTimespec(ms);
    // Absolute, so a signal only restarts the same sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace

double MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

void DeadlineSleeper::SleepPart(double deadlineMs) {
    const double wakeAt = deadlineMs - marginMs_;
    if (MonotonicMs() >= wakeAt) return;
    SleepTo(wakeAt);
    Learn(MonotonicMs() - wakeAt);
}

void DeadlineSleeper::SpinUntil(double deadlineMs) {
    while (MonotonicMs() < deadlineMs) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

void DeadlineSleeper::Learn(double latenessMs) {
    lateness_[count_ % kWakes] = static_cast<float>(std::max(latenessMs, 0.0));
    ++count_;
    const size_t n = std::min(count_, kWakes);
    std::array<float, kWakes> sorted = lateness_;
    const size_t k = static_cast<size_t>(std::ceil(kPercentile * static_cast<double>(n))) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(k),
                     sorted.begin() + static_cast<ptrdiff_t>(n));
    // Until a few wake-ups are known, keep the full margin.
    const double learned = n < 16 ? kMaxMarginMs : sorted[k] + kMinMarginMs;

    marginMs_ = std::clamp(learned, kMinMarginMs, kMaxMarginMs);
}

}  // namespace fw::detail
