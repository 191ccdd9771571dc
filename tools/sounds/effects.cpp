// The synthesised effects: clicks, typewriter keys, the tape deck, the
// buzzer, the refusal beep and the studio applause. Mechanical sounds are
// built from damped resonances struck by short noise bursts, which is how
// the real objects make them.
#include "effects.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zvsounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// One resonance of a struck object: a sine that dies away exponentially.
struct Mode {
    double hz;
    double decay_seconds;  // time constant
    double gain;
};

Pcm strike(int rate, const std::vector<Mode>& modes, double seconds) {
    Pcm pcm = silence(rate, seconds);
    for (const Mode& m : modes)
        for (size_t i = 0; i < pcm.samples.size(); ++i) {
            const double t = double(i) / rate;
            pcm.samples[i] += float(m.gain * std::exp(-t / m.decay_seconds) * std::sin(kTwoPi * m.hz * t));
        }
    return pcm;
}

// A burst of band-passed noise with an instant attack and exponential decay.
Pcm noise_burst(int rate, Rng& rng, double centre_hz, double q, double decay_seconds,
                double seconds) {
    Pcm pcm = silence(rate, seconds);
    Biquad band = Biquad::bandpass(rate, centre_hz, q);
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = double(i) / rate;
        pcm.samples[i] = float(band.step(rng.noise() * std::exp(-t / decay_seconds)));
    }
    return pcm;
}

Pcm ui_click(Studio& s) {
    Rng rng(11);
    Pcm pcm = strike(s.rate, {{1850, 0.004, 0.8}, {3650, 0.0022, 0.45}, {720, 0.009, 0.3}}, 0.045);
    mix(pcm, noise_burst(s.rate, rng, 4200, 0.9, 0.0012, 0.01), 0, 1.4);
    return pcm;
}

// A typewriter key: the type bar hits the platen (bright crack), the carriage
// body rings briefly, and the key lever taps home a moment later.
Pcm type_key(Studio& s, std::uint64_t seed, double crack_hz, const std::vector<Mode>& body,
             double tap_delay, double tap_hz) {
    Rng rng(seed);
    Pcm pcm = silence(s.rate, 0.075);
    mix(pcm, noise_burst(s.rate, rng, crack_hz, 1.3, 0.0025, 0.02), 0, 2.2);
    mix(pcm, strike(s.rate, body, 0.06), 0, 0.6);
    mix(pcm, noise_burst(s.rate, rng, tap_hz, 2.0, 0.0018, 0.012), tap_delay, 0.9);
    Biquad::highpass(s.rate, 180).run(pcm);
    return pcm;
}

Pcm type1(Studio& s) {
    return type_key(s, 21, 2900, {{430, 0.011, 0.6}, {1180, 0.006, 0.5}, {2350, 0.003, 0.3}}, 0.022,
                    4600);
}

Pcm type2(Studio& s) {
    return type_key(s, 22, 3400, {{370, 0.013, 0.6}, {990, 0.007, 0.5}, {2700, 0.0028, 0.3}}, 0.029,
                    5200);
}

// Pressing play on a tape deck: the plastic key clicks, the mechanism lands
// with a thump and latches, then the capstan motor whirrs with tape hiss.
Pcm cassette(Studio& s) {
    Rng rng(31);
    const double length = 0.95;
    Pcm pcm = silence(s.rate, length);
    mix(pcm, strike(s.rate, {{2250, 0.003, 0.7}, {3900, 0.002, 0.4}}, 0.03), 0, 0.9);
    mix(pcm, noise_burst(s.rate, rng, 3000, 1.0, 0.0015, 0.01), 0, 1.2);
    mix(pcm, strike(s.rate, {{105, 0.03, 1.0}, {260, 0.016, 0.7}, {640, 0.008, 0.4}}, 0.15), 0.038, 1.0);
    mix(pcm, noise_burst(s.rate, rng, 700, 1.2, 0.006, 0.04), 0.038, 1.6);
    mix(pcm, strike(s.rate, {{1650, 0.0025, 0.6}, {3100, 0.0015, 0.3}}, 0.02), 0.095, 0.6);
    mix(pcm, noise_burst(s.rate, rng, 2400, 1.5, 0.0012, 0.01), 0.095, 0.8);

    // Motor: a low buzzing tone with a little wow, and hiss, both easing in.
    Pcm motor = silence(s.rate, length - 0.11);
    Biquad motor_tone = Biquad::lowpass(s.rate, 900, 0.8);
    Biquad hiss_band = Biquad::highpass(s.rate, 2500, 0.7);
    double phase = 0;
    for (size_t i = 0; i < motor.samples.size(); ++i) {
        const double t = double(i) / s.rate;
        const double hz = 97 * (1 + 0.006 * std::sin(kTwoPi * 5.5 * t));
        phase += hz / s.rate;
        phase -= std::floor(phase);
        const double env = std::min(1.0, t / 0.08) * std::min(1.0, (motor.seconds() - t) / 0.35);
        const double tone = motor_tone.step(wave_sample(Wave::saw, phase, hz, s.rate));
        const double hiss = hiss_band.step(rng.noise());
        motor.samples[i] = float(env * (0.09 * tone + 0.05 * hiss));
    }
    mix(pcm, motor, 0.11);
    Biquad::highpass(s.rate, 50).run(pcm);
    return pcm;
}

// The buzz-in: two detuned square waves a semitone-quarter apart beating
// against each other, a saw an octave up, and hard saturation on top. It is
// meant to cut through the music.
Pcm buzzer(Studio& s) {
    const double length = 0.72;
    Pcm pcm = silence(s.rate, length);
    double p1 = 0, p2 = 0, p3 = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = double(i) / s.rate;
        p1 += 146.8 / s.rate;
        p2 += 155.6 / s.rate;
        p3 += 293.0 / s.rate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        p3 -= std::floor(p3);
        const double raw = 0.5 * wave_sample(Wave::square, p1, 146.8, s.rate) +
                           0.45 * wave_sample(Wave::square, p2, 155.6, s.rate) +
                           0.3 * wave_sample(Wave::saw, p3, 293.0, s.rate);
        const double env = std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.03);
        pcm.samples[i] = float(env * std::tanh(2.2 * raw));
    }
    // A presence lift keeps it harsh on small speakers.
    Biquad::peaking(s.rate, 2500, 0.9, 5).run(pcm);
    Biquad::highpass(s.rate, 90).run(pcm);
    return pcm;
}

// A press that cannot be honoured: a soft descending "uh-uh".
Pcm refusal(Studio& s) {
    Pcm pcm = silence(s.rate, 0.36);
    auto tone = [&](double hz, double at, double seconds) {
        Pcm t = silence(s.rate, seconds);
        Biquad soften = Biquad::lowpass(s.rate, 1400, 0.7);
        double phase = 0;
        for (size_t i = 0; i < t.samples.size(); ++i) {
            const double x = double(i) / s.rate;
            phase += hz / s.rate;
            phase -= std::floor(phase);
            const double env = std::min(1.0, x / 0.005) * std::min(1.0, (seconds - x) / 0.025);
            t.samples[i] = float(env * soften.step(wave_sample(Wave::square, phase, hz, s.rate)));
        }
        mix(pcm, t, at);
    };
    tone(196, 0.0, 0.11);
    tone(164.8, 0.15, 0.19);
    return pcm;
}

// A small room: four damped feedback combs into two allpasses, mixed under
// the dry claps so that they sound like a studio, not like a desk.
Pcm room(const Pcm& dry, double wet) {
    const int rate = dry.rate;
    Pcm out = dry;
    out.samples.resize(dry.samples.size() + size_t(0.6 * rate), 0.0f);
    std::vector<double> sum(out.samples.size(), 0.0);
    for (double ms : {29.7, 37.1, 41.1, 43.7}) {
        const size_t d = size_t(ms * 0.001 * rate);
        std::vector<double> buf(d, 0.0);
        double low = 0;
        for (size_t i = 0; i < out.samples.size(); ++i) {
            const double x = i < dry.samples.size() ? dry.samples[i] : 0.0;
            const double y = buf[i % d];
            low = 0.6 * y + 0.4 * low;
            buf[i % d] = x + 0.72 * low;
            sum[i] += y;
        }
    }
    for (double ms : {5.0, 1.7}) {
        const size_t d = size_t(ms * 0.001 * rate);
        std::vector<double> buf(d, 0.0);
        for (size_t i = 0; i < sum.size(); ++i) {
            const double delayed = buf[i % d];
            const double x = sum[i];
            buf[i % d] = x + 0.5 * delayed;
            sum[i] = delayed - 0.5 * x;
        }
    }
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] += float(wet * 0.25 * sum[i]);
    return out;
}

// Studio applause: a crowd of clappers, each with his own hands (the band
// a clap rings in), pace and distance, clapping with a little irregularity;
// they join within a moment, and drop out one by one towards the end. A
// noise bed under them stands for the far seats.
Pcm applause(Studio& s) {
    Rng rng(41);
    const double length = 6.4;
    Pcm dry = silence(s.rate, length);
    constexpr int kClappers = 52;
    for (int c = 0; c < kClappers; ++c) {
        const double hands_hz = rng.uniform(850, 2500);
        const double hands_q = rng.uniform(0.8, 1.8);
        const double distance = rng.uniform(0.3, 1.0);  // 1 = front row
        const double pace = rng.uniform(3.4, 5.2);      // claps a second
        double t = rng.uniform(0.0, 0.35);
        const double stop = rng.uniform(3.8, 6.0);
        while (t < stop) {
            // The last second before a clapper stops, he slows and softens.
            const double tiring = std::clamp((stop - t) / 1.0, 0.0, 1.0);
            const double level = distance * (0.55 + 0.45 * tiring) * rng.uniform(0.75, 1.0);
            const double centre = hands_hz * rng.uniform(0.93, 1.07) * (0.7 + 0.3 * distance);
            Pcm clap = noise_burst(s.rate, rng, centre, hands_q, rng.uniform(0.005, 0.011), 0.06);
            mix(dry, clap, t, level);
            t += (1.0 / pace) * rng.uniform(0.9, 1.1) * (1.0 + 0.35 * (1.0 - tiring));
        }
    }

    Biquad bed_low = Biquad::lowpass(s.rate, 3500, 0.7);
    Biquad bed_high = Biquad::highpass(s.rate, 400, 0.7);
    for (size_t i = 0; i < dry.samples.size(); ++i) {
        const double t = double(i) / s.rate;
        const double env = std::min(1.0, t / 0.25) * std::clamp((6.0 - t) / 2.2, 0.0, 1.0);
        dry.samples[i] += float(0.06 * env * bed_high.step(bed_low.step(rng.noise())));
    }
    Pcm wet = room(dry, 0.5);
    trim_tail(wet, 1e-4, length);
    return wet;
}

}  // namespace

void add_effect_recipes(std::vector<Recipe>& out) {
    out.push_back({"sClick", Level::rms, -21, false, false, 0.004, ui_click});
    out.push_back({"sType1", Level::rms, -23, false, false, 0.005, type1});
    out.push_back({"sType2", Level::rms, -23, false, false, 0.005, type2});
    out.push_back({"sCassette", Level::rms, -20, false, false, 0.02, cassette});
    out.push_back({"sAnswer", Level::rms, -12, false, false, 0.01, buzzer});
    out.push_back({"sFail", Level::rms, -19, false, false, 0.01, refusal});
    out.push_back({"mApplause", Level::loudness, -16, false, false, 0.8, applause});
}

}  // namespace zvsounds
