// The one source of random numbers. Everything the game draws comes from here,
// so that a seed and an input script replay a game exactly.
#pragma once

#include <cstdint>
#include <random>

namespace zv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform whole number in the closed range [lo, hi]; lo when hi < lo.
    int irandom_range(int lo, int hi);
    // Uniform real in [lo, hi).
    double random_range(double lo, double hi);
    // One of the two values, each with even chance.
    template <class T>
    T choose(T a, T b) { return irandom_range(0, 1) == 0 ? a : b; }

private:
    // Our own mapping from raw bits, not std::uniform_*_distribution, whose
    // results differ between standard libraries.
    std::uint64_t next() { return engine_(); }

    std::uint64_t seed_ = 1;
    std::mt19937_64 engine_;
};

}  // namespace zv
