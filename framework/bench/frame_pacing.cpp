// Frame pacing on the real clock, no display needed: how evenly CreateTimer and TTimer tick at
// 60 Hz, and that a stall is followed by one short period, not a burst. Prints the figures;
// with --strict it also fails when the pacing misses its goals.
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
constexpr double kMedianToleranceMs = 0.1;
constexpr double kP99ToleranceMs = 1.0;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Periods between the returns of successive waits.
std::vector<double> Periods(const std::function<void()>& wait, int count) {
    std::vector<double> periods;
    wait();  // start on a tick
    Clock::time_point last = Clock::now();
    for (int i = 0; i < count; ++i) {
        wait();
        Clock::time_point now = Clock::now();
        periods.push_back(Ms(now - last));
        last = now;
    }
    return periods;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(i, values.size() - 1)];
}

// Worst distance from the nominal period among the middle 99 %.
double P99Deviation(const std::vector<double>& periods, double nominal) {
    std::vector<double> deviations;
    for (double p : periods)
        deviations.push_back(std::fabs(p - nominal));
    return Percentile(deviations, 0.99);
}

bool Report(const char* name, const std::vector<double>& periods, double nominal) {
    const double median = Percentile(periods, 0.5);
    const double p99 = Percentile(periods, 0.99);
    const double deviation = P99Deviation(periods, nominal);
    const bool ok =
        std::fabs(median - nominal) <= kMedianToleranceMs && deviation <= kP99ToleranceMs;
    std::printf(
        "%-22s nominal %7.3f ms  median %7.3f ms  p99 %7.3f ms  p99 |deviation| %6.3f ms  %s\n",
        name, nominal, median, p99, deviation, ok ? "ok" : "MISSED");
    return ok;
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
    auto exact = fw::CreateTimer(60);
    auto whole = fw::TTimer::Create(60);
    if (!exact || !whole) {
        std::fprintf(stderr, "no timer could be made\n");
        return 1;
    }
    auto waitExact = [&] { fw::WaitTimer(exact); };
    auto waitWhole = [&] { whole->Wait(); };
    bool ok = true;
    ok &= Report("CreateTimer(60)", Periods(waitExact, kWaits), 1000.0 / 60);
    ok &= Report("TTimer::Create(60)", Periods(waitWhole, kWaits), 16.0);
    ok &= StallCheck(waitExact, 1000.0 / 60);
    ok &= StallCheck(waitWhole, 16.0);
    return strict && !ok ? 1 : 0;
}
