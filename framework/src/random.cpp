// The random generator: the same sequence at every run.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fw/timing.h"
#include "run_state.h"

namespace fw {

namespace {

// splitmix64: small, fast, and good enough for game randomness.
uint64_t Next() {
    uint64_t z = (detail::CurrentRun().random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void ResetRnd() {
    detail::CurrentRun().random = detail::RandomState{};
}

double Rnd(double a, double b) {
    double lo = std::min(a, b), hi = std::max(a, b);
    if (lo == hi || std::isnan(lo) || std::isnan(hi)) return lo;
    const double u = static_cast<double>(Next() >> 11) * 0x1p-53;  // [0, 1)
    double span = hi - lo;
    double r = std::isfinite(span) ? lo + u * span : lo * (1 - u) + hi * u;
    // Rounding of the sum can reach the larger bound; it is never given.
    if (r >= hi) r = std::nextafter(hi, lo);
    if (r < lo) r = lo;
    return r;
}

}  // namespace fw
