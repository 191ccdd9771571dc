// Level measurement and gain: ITU-R BS.1770 integrated loudness, sample
// peak, RMS, normalisation and fades.
#include "clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zvtools {
namespace {

constexpr double kNegInf = -std::numeric_limits<double>::infinity();

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, derived for any rate from their analogue
// prototypes so that 22050 Hz buffers are weighted the same as 48 kHz ones.
Biquad shelf_stage(double rate) {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highpass_stage(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double to_lufs(double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); }

double to_db(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : kNegInf; }

double apply_gain(Pcm& pcm, double gain_db, double peak_ceiling_dbfs) {
    const double peak = peak_dbfs(pcm);
    if (!std::isfinite(peak) || !std::isfinite(gain_db)) return 0.0;
    gain_db = std::min(gain_db, peak_ceiling_dbfs - peak);
    const float g = float(std::pow(10.0, gain_db / 20.0));
    for (float& s : pcm.samples) s *= g;
    return gain_db;
}

}  // namespace

double loudness_lufs(const Pcm& pcm) {
    if (pcm.samples.empty() || pcm.rate <= 0) return kNegInf;
    Biquad shelf = shelf_stage(pcm.rate), hp = highpass_stage(pcm.rate);
    std::vector<double> weighted(pcm.samples.size());
    for (size_t i = 0; i < weighted.size(); ++i) {
        const double y = hp.step(shelf.step(pcm.samples[i]));
        weighted[i] = y * y;
    }

    // Mean square of each 400 ms block, stepped by 100 ms (75 % overlap).
    const size_t block = size_t(std::lround(0.4 * pcm.rate));
    const size_t hop = size_t(std::lround(0.1 * pcm.rate));
    std::vector<double> blocks;
    if (weighted.size() < block) {
        double sum = 0;
        for (double w : weighted) sum += w;
        blocks.push_back(sum / double(weighted.size()));
    } else {
        std::vector<double> prefix(weighted.size() + 1, 0.0);
        for (size_t i = 0; i < weighted.size(); ++i) prefix[i + 1] = prefix[i] + weighted[i];
        for (size_t start = 0; start + block <= weighted.size(); start += hop)
            blocks.push_back((prefix[start + block] - prefix[start]) / double(block));
    }

    auto gated_mean = [&](double threshold_lufs, double* mean) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks)
            if (b > 0 && to_lufs(b) > threshold_lufs) {
                sum += b;
                ++n;
            }
        if (n == 0) return false;
        *mean = sum / double(n);
        return true;
    };
    double absolute_mean = 0;
    if (!gated_mean(-70.0, &absolute_mean)) return kNegInf;
    double relative_mean = 0;
    if (!gated_mean(to_lufs(absolute_mean) - 10.0, &relative_mean)) return kNegInf;
    return to_lufs(relative_mean);
}

double peak_dbfs(const Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return to_db(peak);
}

double rms_dbfs(const Pcm& pcm) {
    if (pcm.samples.empty()) return kNegInf;
    double sum = 0;
    for (float s : pcm.samples) sum += double(s) * s;
    return to_db(std::sqrt(sum / double(pcm.samples.size())));
}

double normalise(Pcm& pcm, double target_lufs, double peak_ceiling_dbfs) {
    return apply_gain(pcm, target_lufs - loudness_lufs(pcm), peak_ceiling_dbfs);
}

double normalise_rms(Pcm& pcm, double target_rms_dbfs, double peak_ceiling_dbfs) {
    return apply_gain(pcm, target_rms_dbfs - rms_dbfs(pcm), peak_ceiling_dbfs);
}

void limit(Pcm& pcm, double ceiling_dbfs, double lookahead_seconds, double release_seconds) {
    const size_t n = pcm.samples.size();
    if (n == 0 || pcm.rate <= 0) return;
    const double ceiling = std::pow(10.0, ceiling_dbfs / 20.0);
    const size_t window = std::max<size_t>(1, size_t(lookahead_seconds * pcm.rate));
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::fabs(pcm.samples[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // Minimum of the next `window` gains (a monotonic deque), then the mean
    // of the last `window` minima. Every minimum in that mean covers sample
    // i, so the smoothed gain never exceeds what sample i needs, yet it
    // ramps down over the look-ahead instead of stepping.
    std::vector<double> lowest(n);
    std::vector<size_t> queue(n);
    size_t head = 0, tail = 0;
    for (size_t j = n; j-- > 0;) {
        // The queue holds indices of [j, j + window) with rising gains, so
        // its head is the minimum and also the first index to fall out.
        while (tail > head && need[queue[tail - 1]] >= need[j]) --tail;
        queue[tail++] = j;
        while (queue[head] >= j + window) ++head;
        lowest[j] = need[queue[head]];
    }
    const double recover = 1.0 - std::exp(-1.0 / (std::max(1e-4, release_seconds) * pcm.rate));
    double sum = 0, gain = 1.0;
    for (size_t i = 0; i < n; ++i) {
        sum += lowest[i];
        if (i >= window) sum -= lowest[i - window];
        // Before the start, stand in the first minimum, which covers every
        // sample of the first window.
        const double mean =
            i + 1 >= window ? sum / double(window) : (sum + double(window - i - 1) * lowest[0]) / double(window);
        gain = std::min(mean, gain + (1.0 - gain) * recover);
        pcm.samples[i] = float(pcm.samples[i] * gain);
    }
}

void fade(Pcm& pcm, double in_seconds, double out_seconds) {
    const size_t n = pcm.samples.size();
    if (n == 0 || pcm.rate <= 0) return;
    const size_t fade_in = std::min(n, size_t(std::max(0.0, in_seconds) * pcm.rate));
    const size_t fade_out = std::min(n, size_t(std::max(0.0, out_seconds) * pcm.rate));
    // The ramps reach exactly zero at the first and last sample, so the clip
    // neither starts nor stops on a step.
    for (size_t i = 0; i < fade_in; ++i) pcm.samples[i] *= float(double(i) / double(fade_in));
    for (size_t i = 0; i < fade_out; ++i)
        pcm.samples[n - 1 - i] *= float(double(i) / double(fade_out));
}

}  // namespace zvtools
