// Small building blocks for the synthesised effects: a portable random
// source, filters, oscillators and buffer mixing. Everything is computed in
// double and written to the mono float buffer of zvtools::Pcm.
#pragma once

#include "clip.h"

#include <cstdint>
#include <string_view>

namespace zvsounds {

using zvtools::Pcm;

// splitmix64: the standard library's distributions differ between
// implementations, and the effects must come out byte-identical everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                          // [0, 1)
    double uniform(double lo, double hi);      // [lo, hi)
    int integer(int lo, int hi);               // lo..hi inclusive
    double noise() { return 2.0 * uniform() - 1.0; }  // white, -1..1

private:
    std::uint64_t state_;
};

// Second-order section with the usual audio-cookbook designs.
class Biquad {
public:
    static Biquad lowpass(double rate, double hz, double q = 0.7071);
    static Biquad highpass(double rate, double hz, double q = 0.7071);
    static Biquad bandpass(double rate, double hz, double q);  // 0 dB at the centre
    static Biquad peaking(double rate, double hz, double q, double gain_db);
    double step(double x);
    void run(Pcm& pcm);

private:
    static Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

Pcm silence(int rate, double seconds);
// Adds src into dst from `at` seconds on, growing dst when src runs past its end.
void mix(Pcm& dst, const Pcm& src, double at, double gain = 1.0);
// Trims trailing samples below the floor, keeping at least `min_seconds`.
void trim_tail(Pcm& pcm, double floor, double min_seconds);

// Band-limited waveforms built from their harmonics below Nyquist, so that
// harsh tones stay harsh without aliasing into whistles.
enum class Wave { sine, square, saw };
double wave_sample(Wave wave, double phase, double hz, int rate);

}  // namespace zvsounds
