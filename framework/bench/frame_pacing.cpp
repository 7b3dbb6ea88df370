// Frame pacing on the real clock, no display needed. Three waits side by side at 60 Hz, each
// over kWaits periods with its CPU share: ours (CreateTimer), a plain absolute clock_nanosleep
// (no spin: the floor for CPU, and the machine's own wake-up lateness) and the older wait that
// sleeps whole milliseconds to one before the deadline and then spins. Then TTimer::Create and
// that a stall is followed by one short period, not a burst. Prints the figures; with --strict
// it also fails when ours misses its goals.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "fw/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWaits = 600;
constexpr int kRounds = 10;
constexpr double kHertz = 60;
constexpr double kMedianToleranceMs = 0.1;
constexpr double kP99ToleranceMs = 1.0;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double NowMs() {
    return Ms(Clock::now().time_since_epoch());
}

double CpuMs() {
    rusage usage{};
#if defined(RUSAGE_THREAD)
    getrusage(RUSAGE_THREAD, &usage);
#else
    getrusage(RUSAGE_SELF, &usage);
#endif
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

struct Figures {
    double median = 0;
    double p99Deviation = 0;  // worst distance from the nominal period among the middle 99 %
    double cpuShare = 0;      // CPU time over wall time
};

// What a wait did: the periods between the returns of successive waits, and its CPU and wall
// time meanwhile.
struct Samples {
    std::vector<double> periods;
    double cpuMs = 0, wallMs = 0;
};

void Sample(const std::function<void()>& wait, int count, Samples& into) {
    // Start on a tick: after the other waits' turn the first wait only drops the missed ticks
    // and returns at once, the second lands on the grid.
    wait();
    wait();
    const double cpu0 = CpuMs();
    Clock::time_point first = Clock::now(), last = first;
    for (int i = 0; i < count; ++i) {
        wait();
        Clock::time_point now = Clock::now();
        into.periods.push_back(Ms(now - last));
        last = now;
    }
    into.cpuMs += CpuMs() - cpu0;
    into.wallMs += Ms(last - first);
}

Figures Summarise(const Samples& s, double nominal) {
    Figures f;
    f.cpuShare = s.cpuMs / s.wallMs;
    f.median = Percentile(s.periods, 0.5);
    std::vector<double> deviations;
    for (double p : s.periods)
        deviations.push_back(std::fabs(p - nominal));
    f.p99Deviation = Percentile(deviations, 0.99);
    return f;
}

Figures Measure(const std::function<void()>& wait, int count, double nominal) {
    Samples s;
    Sample(wait, count, s);
    return Summarise(s, nominal);
}

void Print(const char* name, const Figures& f, double nominal) {
    std::printf("%-34s nominal %7.3f ms  median %7.3f ms  p99 |deviation| %6.3f ms  CPU %5.2f %%\n",
                name, nominal, f.median, f.p99Deviation, 100.0 * f.cpuShare);
}

// Ticks on the grid start + k * period, missed ones dropped, as the framework's timers keep
// them; waitUntil does the waiting.
class GridWait {
  public:
    GridWait(double periodMs, std::function<void(double)> waitUntil)
        : period_(periodMs), start_(NowMs()), waitUntil_(std::move(waitUntil)) {}
    void operator()() {
        const auto current = static_cast<long long>(std::floor((NowMs() - start_) / period_));
        if (current > last_) {
            last_ = current;
            return;
        }
        ++last_;
        waitUntil_(start_ + static_cast<double>(last_) * period_);
    }

  private:
    double period_, start_;
    long long last_ = 0;
    std::function<void(double)> waitUntil_;
};

timespec Timespec(double ms) {
    const double seconds = std::floor(ms / 1000.0);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((ms - seconds * 1000.0) * 1.0e6);
    return ts;
}

// The plain sleep, keeping how late each wake-up came.
void PlainSleep(double deadlineMs, std::vector<double>& lateness) {
    const timespec ts = Timespec(deadlineMs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
    lateness.push_back(NowMs() - deadlineMs);
}

// The older wait: whole milliseconds of sleep to about one before the deadline, then a spin
// (it polled events there; without a display that is just reading the clock).
void SleepThenSpin(double deadlineMs) {
    for (;;) {
        const double remaining = deadlineMs - NowMs();
        if (remaining <= 0) return;
        if (remaining >= 2.0)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(static_cast<long long>(remaining - 1.0)));
    }
}

// After a 100 ms stall: the first wait returns at once, the next lands on the grid (one short
// period), then the normal pace.
bool StallCheck(const std::function<void()>& wait, double nominal) {
    wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Clock::time_point last = Clock::now();
    std::printf("after a 100 ms stall (nominal %.3f ms):", nominal);
    int shortOnes = 0;
    for (int i = 0; i < 6; ++i) {
        wait();
        Clock::time_point now = Clock::now();
        double period = Ms(now - last);
        last = now;
        std::printf(" %.3f", period);
        if (period < nominal - kP99ToleranceMs) ++shortOnes;
    }
    // The immediate return and the short period up to the grid.
    const bool ok = shortOnes <= 2;
    std::printf(" ms  %s\n", ok ? "ok (no burst)" : "BURST");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool strict = argc > 1 && std::strcmp(argv[1], "--strict") == 0;
    auto exact = fw::CreateTimer(kHertz);
    auto whole = fw::TTimer::Create(kHertz);
    if (!exact || !whole) {
        std::fprintf(stderr, "no timer could be made\n");
        return 1;
    }
    const double nominal = 1000.0 / kHertz;
    auto waitExact = [&] { fw::WaitTimer(exact); };
    auto waitWhole = [&] { whole->Wait(); };
    std::vector<double> lateness;
    GridWait plain(nominal, [&](double deadline) { PlainSleep(deadline, lateness); });
    GridWait older(nominal, SleepThenSpin);

    // In turns of a second each, so all three see the same load.
    Samples oursSamples, plainSamples, olderSamples;
    // Each on a thread of its own, so what ours asks of the scheduler for its thread does not
    // help the other two.
    const auto sampleOnItsOwn = [](const std::function<void()>& wait, Samples& into) {
        std::thread([&] { Sample(wait, kWaits / kRounds, into); }).join();
    };
    for (int round = 0; round < kRounds; ++round) {
        sampleOnItsOwn(waitExact, oursSamples);
        sampleOnItsOwn(std::ref(plain), plainSamples);
        sampleOnItsOwn(std::ref(older), olderSamples);
    }
    const Figures ours = Summarise(oursSamples, nominal);
    const Figures floor = Summarise(plainSamples, nominal);
    const Figures before = Summarise(olderSamples, nominal);
    Print("ours: CreateTimer(60)", ours, nominal);
    Print("plain clock_nanosleep(TIMER_ABSTIME)", floor, nominal);
    const double lateP50 = Percentile(lateness, 0.5), lateP99 = Percentile(lateness, 0.99);
    std::printf("%-34s wake-up lateness median %.3f ms  p99 %.3f ms\n", "", lateP50, lateP99);
    Print("sleep to 1 ms before, then spin", before, nominal);

    // Ours against its goals: on the grid, no less steady than the older wait (and within a
    // millisecond where the system wakes sleepers within one), at a third of its CPU.
    bool ok = std::fabs(ours.median - nominal) <= kMedianToleranceMs;
    ok &= ours.p99Deviation <= before.p99Deviation;
    if (lateP99 < kP99ToleranceMs) ok &= ours.p99Deviation <= kP99ToleranceMs;
    ok &= ours.cpuShare <= before.cpuShare / 3;
    std::printf("ours against its goals: %s\n", ok ? "ok" : "MISSED");

    const Figures ttimer = Measure(waitWhole, kWaits, 16.0);
    Print("ours: TTimer::Create(60)", ttimer, 16.0);
    ok &= std::fabs(ttimer.median - 16.0) <= kMedianToleranceMs;
    ok &= StallCheck(waitExact, nominal);
    ok &= StallCheck(waitWhole, 16.0);
    return strict && !ok ? 1 : 0;
}
