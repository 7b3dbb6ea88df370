// Frame timers on the headless clock, and the millisecond clock.
#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <limits>
#include <vector>

#include "deadline_sleep.h"
#include "fw/headless.h"
#include "fw/timing.h"

namespace {

namespace hl = fw::headless;

// Runs body headless with the clock starting at startMs.
void Headless(const std::function<void()>& body, int32_t startMs = 100000) {
    hl::Options options;
    options.clockStartMs = startMs;
    hl::Result result = hl::Run(body, options);
    ASSERT_EQ(result.status, 0) << result.message;
}

TEST(TTimer, PeriodIsWholeMillisecondsForTTimerAndExactForCreateTimer) {
    struct Case {
        double rate;
        double ttimerMs;
        double exactMs;
    };
    const Case cases[] = {
        {60, 16, 1000.0 / 60}, {30, 33, 1000.0 / 30}, {1000, 1, 1}, {7, 142, 1000.0 / 7}};
    for (const Case& c : cases) {
        Headless([&] {
            auto timer = fw::TTimer::Create(c.rate);
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->PeriodMs(), c.ttimerMs);
            auto exact = fw::CreateTimer(c.rate);
            ASSERT_NE(exact, nullptr);
            EXPECT_DOUBLE_EQ(exact->PeriodMs(), c.exactMs);
            // Waits land on the grid from the creation time.
            const double start = hl::ClockMs();
            for (int k = 1; k <= 5; ++k) {
                EXPECT_EQ(timer->Wait(), 1);
                EXPECT_DOUBLE_EQ(hl::ClockMs(), start + k * c.ttimerMs);
            }
            const double exactStart = hl::ClockMs();
            auto exact2 = fw::CreateTimer(c.rate);
            for (int k = 1; k <= 5; ++k) {
                EXPECT_EQ(fw::WaitTimer(exact2), 1);
                EXPECT_NEAR(hl::ClockMs(), exactStart + k * c.exactMs, 1e-6);
            }
        });
    }
}

TEST(TTimer, ASlowFrameIsNotMadeUp) {
    Headless([] {
        auto timer = fw::TTimer::Create(60);
        const double start = hl::ClockMs();
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_EQ(hl::ClockMs(), start + 16);
        // A frame that takes 50 ms: ticks at 32, 48 and 64 came meanwhile.
        hl::AdvanceClock(50);
        EXPECT_EQ(timer->Wait(), 3);
        EXPECT_EQ(hl::ClockMs(), start + 66) << "a tick came since the last wait: no waiting";
        // The next wait lands on the next grid tick, not 16 ms after the late return.
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_EQ(hl::ClockMs(), start + 80);
        // Then the normal pace: no burst of short periods.
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_EQ(hl::ClockMs(), start + 96);
    });
}

TEST(TTimer, AFrameWithinThePeriodWaitsForTheRest) {
    Headless([] {
        auto timer = fw::CreateTimer(50);  // 20 ms
        const double start = hl::ClockMs();
        hl::AdvanceClock(7.5);
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_DOUBLE_EQ(hl::ClockMs(), start + 20);
        hl::AdvanceClock(19.9);
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_DOUBLE_EQ(hl::ClockMs(), start + 40);
        // Exactly on the next tick counts as having ticked.
        hl::AdvanceClock(20);
        EXPECT_EQ(timer->Wait(), 1);
        EXPECT_DOUBLE_EQ(hl::ClockMs(), start + 60);
    });
}

TEST(TTimer, RatesThatGiveNoPeriodMakeNoTimer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double rate : {0.0, -60.0, nan, 2000.0}) {
        EXPECT_EQ(fw::TTimer::Create(rate), nullptr) << rate;
    }
    for (double rate : {0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(fw::CreateTimer(rate), nullptr) << rate;
    }
    EXPECT_NE(fw::CreateTimer(2000.0), nullptr);
    EXPECT_EQ(fw::WaitTimer(nullptr), 0);
}

TEST(MilliSecs, FollowsTheHeadlessClockAndWrapsAt32Bits) {
    Headless([] {
        EXPECT_EQ(fw::MilliSecs(), 100000);
        hl::AdvanceClock(16.9);
        EXPECT_EQ(fw::MilliSecs(), 100016);
        hl::SetClock(std::numeric_limits<int32_t>::max() - 1);
        EXPECT_EQ(fw::MilliSecs(), std::numeric_limits<int32_t>::max() - 1);
        hl::AdvanceClock(3);
        EXPECT_EQ(fw::MilliSecs(), std::numeric_limits<int32_t>::min() + 1);
        // A timer keeps its pace across the wrap, and differences stay right with wrap-around.
        auto timer = fw::TTimer::Create(60);
        int32_t before = fw::MilliSecs();
        timer->Wait();
        int32_t after = fw::MilliSecs();
        EXPECT_EQ(
            static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)), 16);
    });
    Headless([] { EXPECT_EQ(fw::MilliSecs(), -5); }, -5);
}

TEST(MilliSecs, OutsideHeadlessRunsCountsSinceTheSystemStarted) {
    ASSERT_FALSE(hl::Active());
    timespec ts{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &ts), 0);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    const int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(ms));
    const int32_t got = fw::MilliSecs();
    EXPECT_GE(static_cast<int32_t>(static_cast<uint32_t>(got) - static_cast<uint32_t>(expected)),
              0);
    EXPECT_LT(static_cast<int32_t>(static_cast<uint32_t>(got) - static_cast<uint32_t>(expected)),
              1000);
}

// The window's wait on the real clock: never early, events taken in once per wait, and the
// learned margin stays between its floor and its cap whatever the wake-ups were.
TEST(DeadlineSleeper, NeverReturnsEarlyAndTakesInEventsOnce) {
    fw::detail::DeadlineSleeper sleeper;
    const double aheads[] = {3.0, 0.5, 0.0, -1.0};  // ms from now; the past returns at once
    for (int round = 0; round < 20; ++round) {
        for (const double ahead : aheads) {
            const double deadline = fw::detail::MonotonicMs() + ahead;
            int intakes = 0;
            sleeper.SleepUntil(deadline, [&] { ++intakes; });
            EXPECT_GE(fw::detail::MonotonicMs(), deadline) << ahead;
            EXPECT_EQ(intakes, 1) << ahead;
            EXPECT_GE(sleeper.MarginMs(), fw::detail::DeadlineSleeper::kMinMarginMs);
            EXPECT_LE(sleeper.MarginMs(), fw::detail::DeadlineSleeper::kMaxMarginMs);
        }
    }
}

}  // namespace
