// A small particle system: one particle type, bursts of particles at a point,
// stepped once per frame and drawn by the object that owns it. No particle
// takes part in the world's frame on its own, so an owner that stops
// stepping also freezes its sparks.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zv {

class Random;

// What every particle of a system is born with. Ranges are drawn per
// particle at birth; sizes, speeds and directions are reals, lives whole
// frames.
struct ParticleType {
    std::string sprite = "part_fw";
    int frame = 0;                        // not animated
    double size_min = 1, size_max = 1;    // scale on both axes, constant over the life
    double speed_min = 0, speed_max = 0;  // pixels per frame at birth
    double speed_incr = 0;                // change of speed per frame; a slowing
                                          // particle comes to rest at 0, never flies back
    double dir_min = 0, dir_max = 0;      // degrees counterclockwise, constant
    // Opacity at birth, at mid-life and at the end, changing evenly between.
    double alpha_start = 1, alpha_mid = 1, alpha_end = 1;
    int life_min = 1, life_max = 1;       // frames
    double gravity = 0;                   // pixels per frame per frame
    double gravity_dir = 270;             // degrees; 270 pulls straight down
    Blend blend = Blend::normal;
    Color color = kWhite;                 // one colour for all particles
};

struct Particle {
    double x = 0, y = 0;
    double size = 1;
    double speed = 0;      // along dir
    double dir = 0;        // degrees
    double fall_x = 0, fall_y = 0;  // velocity gathered from gravity
    int age = 0, life = 1;
    Color color = kWhite;  // the type's colour at the burst that made it

    // Opacity at the particle's age, by the type's three stops.
    double alpha(const ParticleType& type) const;
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleType type) : type_(std::move(type)) {}

    // Sets the colour of the particles of later bursts.
    void set_color(Color color) { type_.color = color; }
    // Emits n particles at (x, y).
    void burst(Random& random, double x, double y, int n);
    // One frame: every particle ages, changes speed, falls and moves; those
    // at the end of their life are gone.
    void step();
    void draw(Canvas& canvas) const;
    // Removes every particle at once.
    void clear() { particles_.clear(); }

    const ParticleType& type() const { return type_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int count() const { return int(particles_.size()); }

private:
    ParticleType type_;
    std::vector<Particle> particles_;
};

// The victory screen's firework spark: part_fw, size 0.5..1, speed 2..6
// slowing by 0.05 a frame, any direction, opacity 0.5 -> 1 -> 0, life 20..60
// frames, gravity 0.1 down, additive.
ParticleType firework_type();

// The colour of a hue at full saturation and full value, on a scale where
// 0 to 255 spans the colour circle (0 red, 85 green, 170 blue).
Color hue_color(double hue);

}  // namespace zv
