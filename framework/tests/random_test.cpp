// The random generator: bounds, order of bounds, and the same sequence at every run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fw/headless.h"
#include "fw/timing.h"

namespace {

TEST(Rnd, StaysWithinTheSmallerBoundIncludedAndTheLargerExcluded) {
    struct Bounds {
        double a, b;
    };
    const Bounds cases[] = {{0, 1},
                            {-3, 7},
                            {7, -3},
                            {100, 101},
                            {1e-300, 2e-300},
                            // Bounds a hair apart, where rounding of lo + u * span hits hi.
                            {1.0, std::nextafter(1.0, 2.0)},
                            {1e16, 1e16 + 4},
                            {-1e308, 1e308}};
    fw::ResetRnd();
    for (const Bounds& c : cases) {
        const double lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        double smallest = hi, largest = lo;
        for (int i = 0; i < 20000; ++i) {
            double r = fw::Rnd(c.a, c.b);
            ASSERT_GE(r, lo) << c.a << " " << c.b;
            ASSERT_LT(r, hi) << c.a << " " << c.b;
            smallest = std::min(smallest, r);
            largest = std::max(largest, r);
        }
        // Uniform over the range: both ends are approached.
        if (hi - lo > 1e-6 * std::fabs(hi) && std::isfinite(hi - lo)) {
            EXPECT_LT(smallest, lo + (hi - lo) * 0.01) << c.a << " " << c.b;
            EXPECT_GT(largest, hi - (hi - lo) * 0.01) << c.a << " " << c.b;
        }
    }
}

TEST(Rnd, IsUniformEnoughForGameUse) {
    fw::ResetRnd();
    int buckets[10] = {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++buckets[static_cast<int>(fw::Rnd(0, 10))];
    for (int count : buckets) {
        EXPECT_GT(count, draws / 10 * 9 / 10);
        EXPECT_LT(count, draws / 10 * 11 / 10);
    }
}

TEST(Rnd, EqualBoundsGiveTheBound) {
    EXPECT_EQ(fw::Rnd(5, 5), 5.0);
    EXPECT_EQ(fw::Rnd(-0.25, -0.25), -0.25);
}

TEST(Rnd, SameSequenceAfterResetAndAtEveryHeadlessRun) {
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(fw::Rnd(0, 1000));
        return values;
    };
    fw::ResetRnd();
    const std::vector<double> first = draw();
    EXPECT_NE(first, draw());
    fw::ResetRnd();
    EXPECT_EQ(first, draw());
    // A headless run starts the generator afresh, whatever was drawn before it.
    std::vector<double> inRun;
    fw::headless::Run([&] { inRun = draw(); });
    EXPECT_EQ(first, inRun);
}

}  // namespace
