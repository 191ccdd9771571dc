/*
 * Supplies the random numbers, filters and buffer arithmetic that the synthesised effects are
 * built from. A recipe takes a buffer from silence(), fills it sample by sample from Rng,
 * wave_sample() and Biquad::step(), and lays pieces over each other with mix(). A Biquad carries
 * two delay values from one sample to the next, so one object serves one signal, fed in time
 * order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zvsounds {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Rng::uniform() { return double(next() >> 11) * 0x1.0p-53; }

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// Needs lo <= hi: with hi = lo - 1 the span is 0 and the remainder divides by zero. For 3..5 the
// span is 3 and the remainder 0, 1 or 2.
int Rng::integer(int lo, int hi) {
    return lo + int(next() % std::uint64_t(hi - lo + 1));
}

// Robert Bristow-Johnson's cookbook formulas, divided through by a0.
Biquad Biquad::normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowpass(double rate, double hz, double q) {
    // The clamp holds w below pi, where the design breaks down; at 44100 Hz the highest corner is
    // 19845 Hz.
    const double w = 2 * std::numbers::pi * std::min(hz, 0.45 * rate) / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(double rate, double hz, double q) {
    const double w = 2 * std::numbers::pi * std::min(hz, 0.45 * rate) / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(double rate, double hz, double q) {
    const double w = 2 * std::numbers::pi * std::min(hz, 0.45 * rate) / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::peaking(double rate, double hz, double q, double gain_db) {
    const double w = 2 * std::numbers::pi * std::min(hz, 0.45 * rate) / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // Half the gain in dB, because the numerator's a over the denominator's 1/a gives a squared at
    // the centre.
    const double a = std::pow(10.0, gain_db / 40);
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

double Biquad::step(double x) {
    const double y = b0_ * x + z1_;
    // z1_ must take the old z2_ before the next line replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void Biquad::run(Pcm& pcm) {
    for (float& s : pcm.samples) s = float(step(s));
}

Pcm silence(int rate, double seconds) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.samples.assign(size_t(std::max(0.0, seconds) * rate + 0.5), 0.0f);
    return pcm;
}

void mix(Pcm& dst, const Pcm& src, double at, double gain) {
    // Only dst's rate places the samples, so src must have the same rate or it plays at the wrong
    // pitch.
    const size_t offset = size_t(std::max(0.0, at) * dst.rate + 0.5);
    if (dst.samples.size() < offset + src.samples.size())
        dst.samples.resize(offset + src.samples.size(), 0.0f);
    for (size_t i = 0; i < src.samples.size(); ++i)
        dst.samples[offset + i] += float(gain * src.samples[i]);
}

void trim_tail(Pcm& pcm, double floor, double min_seconds) {
    size_t end = pcm.samples.size();
    while (end > 0 && std::fabs(pcm.samples[end - 1]) < floor) --end;
    const size_t keep = std::min(pcm.samples.size(), size_t(min_seconds * pcm.rate));
    pcm.samples.resize(std::max(end, keep));
}

double wave_sample(Wave wave, double phase, double hz, int rate) {
    const double x = 2 * std::numbers::pi * phase;
    if (wave == Wave::sine) return std::sin(x);
    // Highest harmonic kept: at 44100 Hz a 440 Hz tone gets 45. The floor of 1 keeps the
    // fundamental of very high tones.
    const int top = std::max(1, int(0.45 * rate / hz));
    double sum = 0;
    if (wave == Wave::square) {
        for (int h = 1; h <= top; h += 2) sum += std::sin(h * x) / h;
        return sum * 4 / std::numbers::pi;
    }
    for (int h = 1; h <= top; ++h) sum += std::sin(h * x) / h;
    return sum * 2 / std::numbers::pi;
}

}  // namespace zvsounds
