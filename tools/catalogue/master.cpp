#include "master.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace zvcat {

namespace {

// Gain that keeps every sample of pcm * gain under ceiling, eased in over
// `attack` samples before each peak and out over a release of about 80 ms.
std::vector<float> limiter_gain(const std::vector<float>& x, double gain, double ceiling, int rate) {
    const std::size_t n = x.size();
    const std::size_t attack = std::size_t(rate * 0.004);
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::fabs(x[i]) * gain;
        need[i] = float(level > ceiling ? ceiling / level : 1.0);
    }
    // Minimum over [i - attack, i + attack] (a sliding window with a deque).
    std::vector<float> low(n);
    std::deque<std::size_t> window;
    for (std::size_t j = 0; j < n + attack; ++j) {
        if (j < n) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        if (j >= attack) {
            const std::size_t i = j - attack;
            while (window.front() + attack < i) window.pop_front();
            low[i] = need[window.front()];
        }
    }
    // Averaging over the same half-width never rises above the need at the
    // centre, because every value averaged is a minimum over a window holding it.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
    std::vector<float> smooth(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i >= attack ? i - attack : 0, b = std::min(n, i + attack + 1);
        smooth[i] = float((prefix[b] - prefix[a]) / double(b - a));
        smooth[i] = std::min(smooth[i], need[i]);
    }
    const double release = 1.0 - std::exp(-1.0 / (rate * 0.08));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min<double>(smooth[i], g + (1.0 - g) * release);
        smooth[i] = float(g);
    }
    return smooth;
}

}  // namespace

void master(zvtools::Pcm& pcm, double target_lufs, double ceiling_dbfs) {
    if (pcm.samples.empty()) return;
    const double ceiling = std::pow(10.0, ceiling_dbfs / 20.0);
    const double start = zvtools::loudness_lufs(pcm);
    if (!std::isfinite(start)) return;  // silence: nothing to bring up
    // Limiting takes a little loudness away, so the gain before the limiter is
    // found by trying: each try starts again from the untouched clip.
    const std::vector<float> original = pcm.samples;
    double gain_db = target_lufs - start;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const double gain = std::pow(10.0, gain_db / 20.0);
        const auto g = limiter_gain(original, gain, ceiling, pcm.rate);
        for (std::size_t i = 0; i < original.size(); ++i) pcm.samples[i] = float(original[i] * gain * g[i]);
        const double miss = target_lufs - zvtools::loudness_lufs(pcm);
        if (std::fabs(miss) < 0.05) break;
        gain_db += miss;
    }
    zvtools::normalise(pcm, target_lufs, ceiling_dbfs);
}

bool read_ogg(const std::string& path, zvtools::Pcm& out, std::string* error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        if (error) *error = path + ": not an OGG Vorbis file or cannot be read";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    out.samples.clear();
    const int channels = info->channels;
    for (;;) {
        float** data = nullptr;
        int section = 0;
        const long got = ov_read_float(&vf, &data, 4096, &section);
        if (got < 0) {
            ov_clear(&vf);
            if (error) *error = path + ": damaged Vorbis data";
            return false;
        }
        if (got == 0) break;
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += data[c][i];
            out.samples.push_back(sum / float(channels));
        }
    }
    ov_clear(&vf);
    return true;
}

}  // namespace zvcat
