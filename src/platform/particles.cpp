/*
 * Moves and draws bursts of short-lived particles that share one type. burst() draws each
 * particle's own values once, step() ages and moves them and drops the finished ones, and draw()
 * works out the opacity from the age.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace zv {
namespace {
constexpr double kPi = 3.14159265358979323846;
double radians(double deg) { return deg * kPi / 180; }
}  // namespace

double Particle::alpha(const ParticleType& type) const {
    // A life of 0 counts as finished, which avoids dividing by zero.
    const double f = life > 0 ? std::clamp(double(age) / life, 0.0, 1.0) : 1.0;
    // With the firework's stops and a life of 40, age 10 gives 0.75 on the way up and age 30 gives
    // 0.5 on the way down.
    if (f < 0.5) return type.alpha_start + (type.alpha_mid - type.alpha_start) * (f / 0.5);
    return type.alpha_mid + (type.alpha_end - type.alpha_mid) * ((f - 0.5) / 0.5);
}

void ParticleSystem::burst(Random& random, double px, double py, int n) {
    particles_.reserve(particles_.size() + std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.x = px;
        p.y = py;
        // The order of these draws matters for replays: swapping two of them changes every burst
        // made from the same seed.
        p.size = random.random_range(type_.size_min, type_.size_max);
        p.speed = random.random_range(type_.speed_min, type_.speed_max);
        p.dir = random.random_range(type_.dir_min, type_.dir_max);
        p.life = std::max(1, random.irandom_range(type_.life_min, type_.life_max));
        p.color = type_.color;
        particles_.push_back(p);
    }
}

void ParticleSystem::step() {
    const double gx = type_.gravity * std::cos(radians(type_.gravity_dir));
    // Screen y grows downward, so the sine is negated: at 270 degrees it is -1 and gy becomes plus
    // the gravity.
    const double gy = -type_.gravity * std::sin(radians(type_.gravity_dir));
    for (Particle& p : particles_) {
        ++p.age;
        p.speed = std::max(0.0, p.speed + type_.speed_incr);
        // Gravity gathers apart from speed, so slowing down along dir never weakens the fall. It
        // is added before the move: with gravity 0.1 the first step falls 0.1 and the second 0.2.
        p.fall_x += gx;
        p.fall_y += gy;
        p.x += p.speed * std::cos(radians(p.dir)) + p.fall_x;
        p.y += -p.speed * std::sin(radians(p.dir)) + p.fall_y;
    }
    // Runs after ageing, so a particle with life 1 is gone after its first step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(Canvas& canvas) const {
    for (const Particle& p : particles_) {
        SpriteStyle style;
        style.xscale = style.yscale = p.size;
        style.alpha = std::max(0.0, p.alpha(type_));
        style.tint = p.color;
        style.blend = type_.blend;
        canvas.sprite(type_.sprite, type_.frame, p.x, p.y, style);
    }
}

ParticleType firework_type() {
    ParticleType t;
    t.sprite = "part_fw";
    t.frame = 0;
    t.size_min = 0.5;
    t.size_max = 1;
    t.speed_min = 2;
    t.speed_max = 6;
    t.speed_incr = -0.05;
    t.dir_min = 0;
    t.dir_max = 359;
    t.alpha_start = 0.5;
    t.alpha_mid = 1;
    t.alpha_end = 0;
    t.life_min = 20;
    t.life_max = 60;
    t.gravity = 0.1;
    t.gravity_dir = 270;
    t.blend = Blend::additive;
    return t;
}

Color hue_color(double hue) {
    // Six sectors of the circle, each a ramp of one channel.
    double h = std::fmod(hue, 255.0);
    // fmod keeps the sign: -85 becomes 170.
    if (h < 0) h += 255;
    const double sector = h / 255.0 * 6.0;
    // Adding 255 to a tiny negative hue can round to exactly 255, which is sector 6; the remainder
    // brings it back to red.
    const int i = int(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    const auto c = [](double v) { return static_cast<unsigned char>(std::lround(v * 255)); };
    switch (i) {
        case 0: return {c(1), c(f), c(0)};
        case 1: return {c(1 - f), c(1), c(0)};
        case 2: return {c(0), c(1), c(f)};
        case 3: return {c(0), c(1 - f), c(1)};
        case 4: return {c(f), c(0), c(1)};
        default: return {c(1), c(0), c(1 - f)};
    }
}

}  // namespace zv
