// A small seeded random source whose sequence is the same on every compiler and
// platform (the standard distributions are not), so the catalogue is the same on
// every build.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zvcat {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {  // SplitMix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in the closed range [lo, hi].
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        const std::uint64_t span = std::uint64_t(hi - lo) + 1;
        return lo + int(next() % span);
    }
    double real() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double real(double lo, double hi) { return lo + (hi - lo) * real(); }
    bool chance(double p) { return real() < p; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[std::size_t(range(0, int(items.size()) - 1))];
    }
    // Index chosen with the given relative weights.
    std::size_t weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        double r = real() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i]) return i;
            r -= weights[i];
        }
        return weights.empty() ? 0 : weights.size() - 1;
    }

private:
    std::uint64_t state_;
};

// FNV-1a, for seeds derived from names and for recipe hashes.
inline std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 0xCBF29CE484222325ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace zvcat
