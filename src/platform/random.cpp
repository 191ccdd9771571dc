/*
 * Maps raw 64-bit engine output to whole numbers and reals by fixed arithmetic.
 */
#include "platform/random.h"

namespace zv {

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::irandom_range(int lo, int hi) {
    // Such a range uses up no engine output, so later draws do not shift.
    if (hi <= lo) return lo;
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    // Rejection sampling keeps every value exactly equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return int(std::int64_t(lo) + std::int64_t(r % span));
}

double Random::random_range(double lo, double hi) {
    // The top 53 bits fill a double's precision exactly.
    const double unit = double(next() >> 11) * 0x1.0p-53;  // [0, 1)
    return lo + (hi - lo) * unit;
}

}  // namespace zv
